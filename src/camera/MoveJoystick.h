#pragma once
// A single-stick mover a scene object may carry (nothing in the game looks for it): every
// physics step it moves the object along its own forward and right axes by the stick's
// vertical and horizontal values x speed x the unscaled frame time.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/VirtualJoystick.h"

namespace rubble {

class MoveJoystick final : public Component {
 public:
  float speed = 10;  // world units per second at full deflection
  Ref<VirtualJoystick> variableJoystick;

  void FixedUpdate() override;
};

}  // namespace rubble
