#include "camera/MoveJoystick.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace rubble {

void MoveJoystick::FixedUpdate() {
  if (!variableJoystick) return;
  Vector3 step = Vector3::forward() * variableJoystick->Vertical() + Vector3::right() * variableJoystick->Horizontal();
  transform().Translate(step * (speed * Time::unscaledDeltaTime()), Space::Self);
}

}  // namespace rubble
