#include "camera/RotateJoystick.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

namespace rubble {

namespace {
Vector2 Reading(const Ref<VirtualJoystick>& stick, Vector2 extra) {
  Vector2 value = stick ? stick->Direction() : Vector2::zero();
  return {std::clamp(value.x + extra.x, -1.0f, 1.0f), std::clamp(value.y + extra.y, -1.0f, 1.0f)};
}
}  // namespace

void RotateJoystick::Update() {
  bool keysHeld = keyMove != Vector2::zero() || keyRotate != Vector2::zero() || keyRise != 0;
  if (Input::touchCount() == 0 && !Input::GetMouseButton(0) && !keysHeld) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 move = Reading(variableJoystickMove, keyMove);
  Vector2 rotate = Reading(variableJoystickRotate, keyRotate);
  Transform& t = transform();
  t.Translate((Vector3::forward() * move.y + Vector3::right() * move.x) * (speedMove * dt), Space::Self);
  if (keyRise != 0) t.Translate(Vector3::up() * (std::clamp(keyRise, -1.0f, 1.0f) * speedMove * dt), Space::World);
  t.Rotate(Vector3::up(), rotate.x * speedRotation, Space::Self);
  rotationAngel = std::clamp(rotationAngel + rotate.y * speedRotation, -kTiltLimit, kTiltLimit);
  t.SetLocalEulerAngles({-rotationAngel, t.localEulerAngles().y, 0});
}

}  // namespace rubble
