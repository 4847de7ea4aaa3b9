#include "game/DesktopServices.h"

#include "engine/core/Log.h"
#include "platform/AssetFolder.h"
#include "platform/Config.h"

namespace rubble {

namespace {

std::string PassPhrase() {
  Config config = Config::Load(Config::DefaultPath());
  auto phrase = config.GetString("settingsPassPhrase");
  if (!phrase) Log::Error("config: no settingsPassPhrase; the settings file cannot be read back by other builds");
  return phrase.value_or("");
}

}  // namespace

std::string PhraseFolder() { return AssetPath("phrases"); }

DesktopServices::DesktopServices(const std::string& dataFolder)
    : storage(dataFolder),
      records(storage, PassPhrase()),
      localization(PhraseFolder(), &storage),
      analytics(JoinPath(dataFolder, "analytics.jsonl")) {
  storage.CreateFolder(dataFolder);
}

}  // namespace rubble
