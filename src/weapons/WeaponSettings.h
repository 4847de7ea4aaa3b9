#pragma once
// Loading the settings record for the weapon components. They reach the record services through
// the game-flow controller; without one (a scene built without it) they play with the default
// record, and say so once.
#include <memory>

#include "records/GameData.h"

namespace rubble {

class WeaponsHost;

// A fresh load of the settings record, or a default record when `ui` has no services.
std::shared_ptr<GameData> LoadWeaponSettings(const WeaponsHost* ui, const char* who);

}  // namespace rubble
