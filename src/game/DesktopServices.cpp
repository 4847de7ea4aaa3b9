/*
 * Assembles the desktop services from the data folder, the config file and the current service
 * mode, which picks the advertising and browser classes.
 */
#include "game/DesktopServices.h"

#include "engine/core/Log.h"
#include "platform/AssetFolder.h"
#include "platform/Config.h"
#include "platform/HouseAdvertising.h"
#include "platform/ServiceMode.h"

namespace rubble {

namespace {

// A missing phrase is logged and replaced by an empty one, so start-up goes on.
std::string PassPhrase() {
  Config config = Config::Load(Config::DefaultPath());
  auto phrase = config.GetString("settingsPassPhrase");
  if (!phrase) Log::Error("config: no settingsPassPhrase; the settings file cannot be read back by other builds");
  return phrase.value_or("");
}

std::unique_ptr<Advertising> MakeAdvertising() {
  if (CurrentServiceMode().houseAdverts) return std::make_unique<HouseAdvertising>();
  return std::make_unique<NoAdvertising>();
}

std::unique_ptr<Browser> MakeBrowser() {
  if (CurrentServiceMode().systemBrowser) return std::make_unique<SystemBrowser>();
  return std::make_unique<RecordingBrowser>();
}

}  // namespace

std::string PhraseFolder() { return AssetPath("phrases"); }

// Members are built in the order the class declares them, not in the order of this list: storage
// must be declared before records and localization, and links before review, because each is
// passed to the later ones.
DesktopServices::DesktopServices(const std::string& dataFolder)
    : storage(dataFolder),
      records(storage, PassPhrase()),
      localization(PhraseFolder(), &storage),
      analytics(JoinPath(dataFolder, "analytics.jsonl")),
      links(ServiceLinks::FromConfig(Config::Load(Config::DefaultPath()))),
      advertising(MakeAdvertising()),
      browser(MakeBrowser()),
      review(links.projectPageUrl) {
  storage.CreateFolder(dataFolder);
}

}  // namespace rubble
