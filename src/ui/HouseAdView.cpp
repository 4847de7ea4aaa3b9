/*
 * Copies the advertising network's state onto the card and the banner in each LateUpdate. A click
 * on the close button only asks the network to close; the card goes once a later LateUpdate finds
 * no interstitial showing. The view keeps no advert state of its own.
 */
#include "ui/HouseAdView.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "platform/HouseAdvertising.h"

namespace rubble {
namespace {

struct FeatureKeys {
  const char* head;
  const char* body;
};

FeatureKeys KeysOf(HouseAdFeature feature) {
  switch (feature) {
    case HouseAdFeature::Construction: return {"AdConstructionHead", "AdConstructionBody"};
    case HouseAdFeature::NewLevel: return {"AdNewLevelHead", "AdNewLevelBody"};
    case HouseAdFeature::PhysicsPanel: return {"AdPhysicsHead", "AdPhysicsBody"};
  }
  // Reached only by a value that the switch does not name.
  return {"AdConstructionHead", "AdConstructionBody"};
}

void SetKey(const Ref<LocalizedText>& text, const char* key) {
  if (text && text->key != key) text->key = key;
}

}  // namespace

void HouseAdView::Start() {
  if (!closeButton) return;
  Ref<HouseAdView> self(this);
  closeButton->onClick.AddListener([self] {
    // Both are tested at the click, not when the listener is added, so network may be set after
    // Start.
    if (self && self->network) self->network->CloseInterstitial();
  });
}

void HouseAdView::LateUpdate() {
  const bool showing = network && network->InterstitialShowing();
  if (card && card->activeSelf() != showing) card->SetActive(showing);
  if (showing) {
    const FeatureKeys keys = KeysOf(network->CardFeature());
    SetKey(cardHead, keys.head);
    SetKey(cardBody, keys.body);
    if (closeButton) {
      const double wait = network->SecondsUntilClosable();
      closeButton->interactable = wait <= 0;
      // Rounded up, so 2.1 seconds left shows 3, and 1 stays until the wait is over and the button
      // works. The key is empty during the count, leaving the number as the only label.
      closeButton->label = wait > 0 ? std::to_string(int(std::ceil(wait))) : std::string();
      closeButton->labelKey = wait > 0 ? "" : "ButtonClose";
    }
  }
  const bool bannerShowing = network && network->BannerShowing();
  if (banner && banner->activeSelf() != bannerShowing) banner->SetActive(bannerShowing);
  if (bannerShowing) SetKey(bannerText, KeysOf(network->BannerFeature()).head);
}

}  // namespace rubble
