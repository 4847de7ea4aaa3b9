#include "platform/Advertising.h"

#include <cctype>

#include "engine/core/Log.h"

namespace rubble {
namespace {

std::string OnOff(bool value) { return value ? "on" : "off"; }

}  // namespace

bool IsValidAdAppKey(std::string_view key) {
  if (key.size() != 48) return false;
  for (char c : key)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

void NoAdvertising::Initialize(const std::string&, int, bool) {
  Log::Info("ads: adverts are switched off; the advert policy runs but nothing is shown");
}

void RecordingAdvertising::SetAutoCache(int kinds, bool autoCache) {
  calls.push_back("auto cache " + std::to_string(kinds) + " " + OnOff(autoCache));
}

void RecordingAdvertising::MuteVideosIfCallsMuted(bool mute) { calls.push_back("mute videos in calls " + OnOff(mute)); }

void RecordingAdvertising::SetTabletBanners(bool tablet) { calls.push_back("tablet banners " + OnOff(tablet)); }

void RecordingAdvertising::Initialize(const std::string& appKey, int kinds, bool consent) {
  calls.push_back("initialize " + std::to_string(kinds) + " consent " + OnOff(consent));
  initialized = true;
  consentGiven = consent;
  keyValid = IsValidAdAppKey(appKey);
}

void RecordingAdvertising::SetInterstitialListener(InterstitialListener* value) {
  calls.push_back(value ? "listener set" : "listener cleared");
  listener = value;
}

void RecordingAdvertising::Cache(int kinds) { calls.push_back("cache " + std::to_string(kinds)); }

bool RecordingAdvertising::Show(int kinds) {
  calls.push_back("show " + std::to_string(kinds));
  if (kinds == AdKind::BannerTop) {
    bannerShown = true;
    return true;
  }
  if (!(kinds & AdKind::Interstitial) || !loaded) return false;
  loaded = false;
  precache = false;
  return true;
}

void RecordingAdvertising::Hide(int kinds) {
  calls.push_back("hide " + std::to_string(kinds));
  if (kinds & (AdKind::Banner | AdKind::BannerTop)) bannerShown = false;
}

int RecordingAdvertising::Count(std::string_view prefix) const {
  int count = 0;
  for (auto& call : calls)
    if (std::string_view(call).substr(0, prefix.size()) == prefix) ++count;
  return count;
}

}  // namespace rubble
