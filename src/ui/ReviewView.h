#pragma once
// The desktop review flow on screen: while the review service shows its panel, the player
// picks one to five stars and either rates (the project page opens, where a rating can be
// left) or puts it off. Each frame it mirrors the service's state (platform/Review.h).
//
// References: `review` and `browser` are set by the composition and outlive the scene (null:
// nothing is shown); the objects and widgets are the content's.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class Browser;
class Button;
class DesktopReview;

class ReviewView final : public Component {
 public:
  DesktopReview* review = nullptr;
  Browser* browser = nullptr;
  Ref<GameObject> panel;
  std::vector<Ref<Button>> starButtons;  // one to five stars, in order
  Ref<Button> rateButton, laterButton;
  int stars = 5;

  void Start() override;
  void LateUpdate() override;
  void PickStars(int count);
  // Rate: the answer goes to the service and the project page opens. Later: no answer.
  void Rate();
  void Later();
};

}  // namespace rubble
