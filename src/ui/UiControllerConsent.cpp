// Consent panels, the review prompt and the web links of the game flow.
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "platform/PlatformServices.h"
#include "records/DateTime.h"
#include "telemetry/Telemetry.h"
#include "ui/ReviewRules.h"
#include "ui/UiController.h"

namespace rubble {
namespace {

// A descendant of `root` by name, active or not.
Transform* FindDescendant(Transform& root, std::string_view name) {
  // Depth first: a child is compared before its own subtree, and the first match in that order
  // wins. `root` itself is not compared, so a null result means no descendant carries the name.
  for (Transform* child : root.children()) {
    if (child->gameObject().name == name) return child;
    if (Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// ---- Consent ----

void UiController::ConsentYes() {
  PlayClick(okClick);
  Show(GDPRPanel, false);
  Show(GDPRYesPanel, true);
  // The answer sits in the record in memory until CloseConsentResult saves it. GDPRCheck false
  // means the question is no longer open, and CloseConsentResult reads it to choose between panel
  // and banner.
  data->GDPRConsentValue = true;
  data->GDPRCheck = false;
  if (services_) telemetry::ConsentGiven(services_->analytics);
}

void UiController::ConsentNo() {
  PlayClick(closeClick);
  Show(GDPRPanel, false);
  Show(GDPRNoPanel, true);
  data->GDPRConsentValue = false;
  data->GDPRCheck = false;
  if (services_) telemetry::ConsentRefused(services_->analytics);
}

void UiController::ConsentLearnMore() {
  PlayClick(okClick);
  OpenLink(&ServiceLinks::adPrivacyPolicyUrl);
  if (services_) telemetry::ConsentLearnMore(services_->analytics);
}

void UiController::CloseConsentResult() {
  PlayClick(closeClick);
  // The close buttons of both result panels lead here, so both are hidden without asking which
  // answer was given.
  Show(GDPRYesPanel, false);
  Show(GDPRNoPanel, false);
  ApplyInterstitialPolicy();
  if (optionsScrollView) optionsScrollView->SetVerticalNormalizedPosition(1);
  SaveRecord();  // this is what stores the answer
  // A banner held back for the consent question gets its turn here, once. If the question is open
  // again by now the panel comes back instead, and the flag is cleared in both cases.
  if (bannerAfterConsent) {
    if (data->GDPRCheck)
      Show(GDPRPanel, true);
    else if (Advertising* ads = Ads())
      ads->Show(AdKind::BannerTop);
    bannerAfterConsent = false;
  }
}

void UiController::WithdrawConsent() {
  Show(GDPRPanel, true);
  data->GDPRCheck = true;
  // Stored at once: a withdrawal must hold even if the game ends before the next save.
  SaveRecord();
}

// ---- Review prompt ----

bool UiController::ReviewConditionHolds() const { return data && ReviewDue(*data, DateTime::Now()); }

void UiController::RequestReviewCheck(bool launch) {
  if (ReviewConditionHolds()) RequestReview(launch);
}

void UiController::RequestReview(bool launch) {
  if (!Ads()) return;  // no platform services: says so once
  Review& review = platform->review;
  // The answer comes through a callback, so the lambda tests `self` before touching the
  // controller. `review` is captured by reference, so the platform object must outlive the
  // request.
  Ref<UiController> self(this);
  review.RequestReviewFlow([self, launch, &review](const ReviewRequestResult& result) {
    // With `launch` false the flow is still requested, but its result is dropped: nothing is shown
    // and nothing is postponed.
    if (!launch || !self) return;
    if (result.errorCode == 0) review.LaunchReviewFlow(result);
    // Runs for a failed request too: an error code skips the launch but not the postponement.
    if (self->data) PostponeReview(*self->data);
  });
}

// ---- Links ----

void UiController::OpenLink(std::string ServiceLinks::*address) {
  if (!Ads()) return;
  // The pointer to member lets a caller name the field of ServiceLinks it wants, and the address
  // is read at the moment of the click.
  const std::string& url = platform->links.*address;
  // Callers send their telemetry event after this returns in either case, so an event counts a
  // click and not an opened page.
  if (url.empty()) {
    Log::Warning("ui: no address configured for this link; nothing opened");
    return;
  }
  platform->browser.OpenUrl(url);
}

void UiController::OpenPrivacyPolicy() {
  PlayClick(okClick);
  OpenLink(&ServiceLinks::privacyPolicyUrl);
  if (services_) telemetry::PrivacyPolicyOpened(services_->analytics);
}

void UiController::OpenPartnerOffer() {
  PlayClick(okClick);
  OpenLink(&ServiceLinks::partnerOfferUrl);
  if (services_) telemetry::PartnerOfferOpened(services_->analytics);
}

// ---- Buttons ----

void UiController::WireServiceButtons() {
  // The options panel is another builder's: its withdraw button is found by name when no
  // reference was set.
  if (!WithdrawMyConsentBtn && OptionPanel)
    if (Transform* found = FindDescendant(OptionPanel->transform(), "WithdrawMyConsentBtn"))
      WithdrawMyConsentBtn = found->gameObject().GetComponent<Button>();
  // Holds the addresses of the button members, so the withdraw button found above is seen by the
  // loop below.
  const std::pair<Ref<Button>*, void (UiController::*)()> bindings[] = {
      {&privacyPolicyBtn, &UiController::OpenPrivacyPolicy},  {&freeVPNBtn, &UiController::OpenPartnerOffer},
      {&GDPRYesBtn, &UiController::ConsentYes},               {&GDPRNoBtn, &UiController::ConsentNo},
      {&GDPRLearnMoreBtn, &UiController::ConsentLearnMore},   {&GDPRCloseOneBtn, &UiController::CloseConsentResult},
      {&GDPRCloseTwoBtn, &UiController::CloseConsentResult},  {&WithdrawMyConsentBtn, &UiController::WithdrawConsent},
  };
  Ref<UiController> self(this);
  // `operation = operation` makes a plain copy for the lambda, because C++17 does not let a lambda
  // capture a structured binding directly.
  for (auto& [button, operation] : bindings) {
    if (!*button) continue;
    (*button)->onClick.RemoveAllListeners();
    (*button)->onClick.AddListener([self, operation = operation] {
      if (self) (self.get()->*operation)();
    });
  }
}

}  // namespace rubble
