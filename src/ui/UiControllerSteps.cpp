// Steps of other subsystems that the screen flow calls at fixed points of its sequences (the
// start sequence, play start, restart, leaving play). Each is in the form it has today; the
// subsystems that own them (advertising, consent, review, age gate, options, camera modes,
// record migration) complete them here.
#include "ui/UiController.h"

namespace rubble {

// Review prompt: no review service yet, so there is nothing to check or launch.
void UiController::RequestReviewCheck(bool /*launch*/) {}

// Interstitial permit timer: no advertising yet; interstitials stay not allowed.
void UiController::StartInterstitialPermitTimer() { interstitialAllowed = false; }

// Age gate: the age panel when the record asks for it (the panel's content belongs to the age
// gate); otherwise advertising would start here, which does nothing yet.
void UiController::CheckAgeGate() {
  if (data && data->AgeCheck) Show(AgePanel, true);
}

// Record migration on an update of the app: not run yet.
void UiController::MigrateOnUpdate() {}

// Sound switch of the options panel: the mixer keeps its levels until the options panel exists.
void UiController::ApplySoundSwitch() {}

// Dropdowns of the options panel: none yet.
void UiController::FillDropdowns() {}

// The frame counter shows in play when the options ask for it.
void UiController::ApplyFpsOption() { Show(FPSGO, data && data->OptionFPS); }

// Interstitial policy at every start and restart: no advertising yet.
void UiController::ApplyInterstitialPolicy() {}

// Camera control mode at play start: the composition sets how the play camera is put into
// the home pose of the record's mode.
void UiController::ApplyControlMode() {
  if (applyControlMode) applyControlMode();
}

// Banner advertisement: no advertising yet.
void UiController::HideBanner() {}
void UiController::ShowTopBanner() {}

void UiController::ShowBannerOrConsent() {
  if (data && data->GDPRCheck && GDPRPanel) {
    Show(GDPRPanel, true);
    bannerAfterConsent = true;
  } else {
    ShowTopBanner();
  }
}

}  // namespace rubble
