#pragma once
// The record services of a desktop run: files in the data folder (--data-dir, or the per-user
// folder), the settings file's pass phrase from the configuration, the phrase tables, and the
// analytics log beside the records. Made once by the program; outlives its scene.
#include <memory>
#include <string>

#include "platform/Analytics.h"
#include "platform/DesktopStorage.h"
#include "platform/Localization.h"
#include "platform/PlatformServices.h"
#include "records/LoadOrCreate.h"
#include "records/RecordStorage.h"

namespace rubble {

// The folder of the phrase tables (assets/phrases).
std::string PhraseFolder();

struct DesktopServices {
  explicit DesktopServices(const std::string& dataFolder);

  DesktopStorage storage;
  RecordStorage records;
  DesktopLocalization localization;
  DesktopAnalytics analytics;
  RecordContext context{records, localization, analytics};

  // The services around the game (platform/ServiceMode.h says which): house adverts or none,
  // the system browser or a logged one, the desktop review flow, and their addresses.
  ServiceLinks links;
  std::unique_ptr<Advertising> advertising;
  std::unique_ptr<Browser> browser;
  DesktopReview review;
  PlatformServices platform{*advertising, *browser, review, links};
};

}  // namespace rubble
