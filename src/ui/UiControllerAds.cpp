// Advertising of the game flow: starting the network, the interstitial policy and its permit
// timer, banners, and the network's listener. The listener may be called from the network's
// own thread: it only sets `interstitialSeen`, which Update reads on the game's thread.
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "platform/PlatformServices.h"
#include "telemetry/Telemetry.h"
#include "ui/UiController.h"

namespace rubble {

Advertising* UiController::Ads() {
  if (platform) return &platform->advertising;
  if (!warnedNoPlatform_) Log::Warning("ui: no platform services; adverts, links and the review prompt do nothing");
  warnedNoPlatform_ = true;
  return nullptr;
}

void UiController::InitAdvertising() {
  // The age gate wrote the record through its own copy: read it back first.
  if (services_) data = GameData::Load(*services_);
  StartAdvertisingNetwork();
}

void UiController::StartAdvertisingNetwork() {
  Advertising* ads = Ads();
  if (!ads || advertisingStarted) return;
  ads->SetAutoCache(AdKind::Interstitial, false);
  ads->DisableLocationPermissionCheck();
  ads->DisableWriteExternalStoragePermissionCheck();
  ads->MuteVideosIfCallsMuted(true);
  ads->SetTabletBanners(true);
  ads->Initialize(platform->links.adAppKey, AdKind::InitMask, data && data->GDPRConsentValue);
  ads->SetInterstitialListener(this);
  advertisingStarted = true;
}

void UiController::CheckAgeGate() {
  if (!data || !data->AgeCheck) {
    // At start-up `data` was loaded in Awake and nothing has written the file since, so the
    // reload of InitAdvertising would read the same record back: start the network directly.
    StartAdvertisingNetwork();
    return;
  }
  Show(AgePanel, true);
  if (services_) telemetry::AgeGateShown(services_->analytics);
}

void UiController::StartInterstitialPermitTimer() { StartTask(InterstitialPermitTimer()); }

Task UiController::InterstitialPermitTimer() {
  // Game time: at time scale 0 the wait stands still.
  co_await Seconds(data ? double(data->TimeStatus) : 110.0);
  interstitialAllowed = true;
}

void UiController::ApplyInterstitialPolicy() {
  if (!data) return;
  // Wide arithmetic: a record may hold any 32-bit values.
  const std::int64_t count = data->AdsCount;
  const std::int64_t threshold = data->TestLlv;
  if (count > threshold && interstitialAllowed) {
    if (data->GDPRCheck)
      Show(GDPRPanel, true);
    else
      ShowInterstitial();
    return;
  }
  if (count > threshold - 1 && interstitialAllowed)
    if (Advertising* ads = Ads()) ads->Cache(AdKind::Interstitial);
  if (count < std::numeric_limits<std::int32_t>::max()) data->AdsCount = std::int32_t(count + 1);
}

void UiController::ShowInterstitial() {
  Advertising* ads = Ads();
  if (!ads) return;
  if (!ads->IsLoaded(AdKind::Interstitial) || ads->IsPrecache(AdKind::Interstitial)) {
    ads->Cache(AdKind::Interstitial);
    return;
  }
  // A showing the network refused leaves the permit, so the next policy call tries again.
  if (!ads->Show(AdKind::Interstitial)) return;
  interstitialAllowed = false;
  StartInterstitialPermitTimer();
}

void UiController::ShowTopBanner() {
  if (data && data->GDPRCheck) {
    Show(GDPRPanel, true);
    bannerAfterConsent = true;
    return;
  }
  if (Advertising* ads = Ads()) ads->Show(AdKind::BannerTop);
}

void UiController::ShowBannerOrConsent() { ShowTopBanner(); }

void UiController::HideBanner() {
  if (Advertising* ads = Ads()) ads->Hide(AdKind::Banner);
}

// ---- The network's listener: flags only ----

void UiController::onInterstitialLoaded(bool) {}
void UiController::onInterstitialFailedToLoad() {}
void UiController::onInterstitialShown() { interstitialSeen->store(true); }
void UiController::onInterstitialShowFailed() {}
void UiController::onInterstitialClicked() { interstitialSeen->store(true); }
void UiController::onInterstitialClosed() { interstitialSeen->store(true); }
void UiController::onInterstitialExpired() {}

void UiController::OnDestroy() {
  // The network outlives the scene: it must not call a controller that is gone.
  if (platform && advertisingStarted) platform->advertising.SetInterstitialListener(nullptr);
}

}  // namespace rubble
