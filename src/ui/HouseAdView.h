#pragma once
// What the player sees of the desktop house adverts: the interstitial card over the whole
// screen, whose close button counts down and works once the card may be closed, and the slim
// banner strip at the top. Each frame it mirrors the network's state; the network decides
// what shows (platform/HouseAdvertising.h).
//
// References: `network` is set by the composition and outlives the scene (null: nothing is
// shown); the objects and widgets are the content's.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class Button;
class HouseAdvertising;
class LocalizedText;

class HouseAdView final : public Component {
 public:
  HouseAdvertising* network = nullptr;
  Ref<GameObject> card, banner;
  Ref<LocalizedText> cardHead, cardBody, bannerText;
  Ref<Button> closeButton;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace rubble
