#include "weapons/WeaponSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "weapons/WeaponsHost.h"

namespace rubble {

std::shared_ptr<GameData> LoadWeaponSettings(const WeaponsHost* ui, const char* who) {
  if (ui && ui->services()) return GameData::Load(*ui->services());
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning(std::string(who) +
                 ": no game-flow controller with record services; playing with the default settings");
  }
  return std::make_shared<GameData>();
}

}  // namespace rubble
