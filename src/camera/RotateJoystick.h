#pragma once
// The free-flight camera of the free control mode, on the main camera. While a finger is on the
// screen (or the primary mouse button is held) each frame it:
//   - flies along the camera's own forward and right axes by the move stick's vertical and
//     horizontal values x speedMove x unscaled frame time (pushing up flies where it looks);
//   - turns the camera about its own vertical axis by the rotate stick's horizontal value x
//     speedRotation degrees: a step per frame, not scaled by time;
//   - adds the rotate stick's vertical value x speedRotation to rotationAngel, holds it within
//     -75..75 and sets the camera's local Euler angles to (-rotationAngel, its y, 0): pushing up
//     looks up, and roll is removed.
// With no finger down nothing moves, whatever the sticks last reported.
//
// Desktop play adds to the sticks (CameraKeys.h writes these; both 0 on a phone):
// `keyMove` and `keyRotate` add to the move and rotate sticks' (horizontal, vertical) values,
// the sums held within -1..1, and `keyRise` (-1..1) flies along the world's up axis at
// speedMove. A held key counts as a finger on the screen.
//
// Enabled by the control-mode switch in the free mode only. Stick references are handles; a
// missing stick reads 0.
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/VirtualJoystick.h"

namespace rubble {

class RotateJoystick final : public Component {
 public:
  float speedMove = 20;      // world units per second at full deflection
  float speedRotation = 2;   // degrees per frame at full deflection
  Ref<VirtualJoystick> variableJoystickMove;
  Ref<VirtualJoystick> variableJoystickRotate;
  // Accumulated tilt in degrees, -75..75; the game flow sets it to 0 when play or construction
  // starts.
  float rotationAngel = 0;

  Vector2 keyMove, keyRotate;
  float keyRise = 0;

  void Update() override;

  static constexpr float kTiltLimit = 75;
};

}  // namespace rubble
