#include "weapons/GroundSpring.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace rubble {

namespace {
// Spring and damper as an acceleration: -(omega^2 x + 2 zeta omega v).
Vector3 Spring(float frequency, float dampingRatio, const Vector3& offset, const Vector3& velocity) {
  const float omega = 2 * std::numbers::pi_v<float> * frequency;
  return (offset * (omega * omega) + velocity * (2 * dampingRatio * omega)) * -1.0f;
}
}  // namespace

void GroundSpring::Start() {
  springBody = GetComponent<Rigidbody>();
  home = transform().position();
  homeRotation = transform().rotation();
  if (!springBody) Log::Warning("GroundSpring on '" + gameObject().name + "': no Rigidbody on the object, nothing to hold");
}

Vector3 GroundSpring::Pull(const Vector3& offset, const Vector3& velocity, float mass) const {
  const Vector3 across = Spring(frequency, dampingRatio, {offset.x, 0, offset.z}, {velocity.x, 0, velocity.z});
  const Vector3 up = Spring(heaveFrequency, dampingRatio, {0, offset.y, 0}, {0, velocity.y, 0});
  return (across + up) * mass;
}

Vector3 GroundSpring::Righting(const Vector3& tilt, const Vector3& spin) const {
  return Spring(rockFrequency, rockDampingRatio, tilt, spin);
}

Vector3 GroundSpring::TiltFromHome(const Quaternion& rotation) const {
  Quaternion turn = (rotation * Quaternion::Inverse(homeRotation)).normalized();
  if (turn.w < 0) turn = {-turn.x, -turn.y, -turn.z, -turn.w};
  // From the vector part, not from acos(w): near level w is 1 to single precision below about
  // 0.04 degrees, and the spring would not see the last of a tilt.
  const Vector3 half{turn.x, turn.y, turn.z};
  const float sine = half.magnitude();
  return sine > 0 ? half * (2 * std::atan2(sine, turn.w) / sine) : Vector3::zero();
}

void GroundSpring::FixedUpdate() {
  if (!springBody) return;
  const Vector3 offset = transform().position() - home;
  const Vector3 velocity = springBody->velocity();
  if (offset.magnitude() >= kRestDistance || velocity.magnitude() >= kRestSpeed)
    springBody->AddForce(Pull(offset, velocity, springBody->mass()), ForceMode::Force);
  if ((springBody->constraints() & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation) return;
  const Vector3 tilt = TiltFromHome(transform().rotation());
  const Vector3 spin = springBody->angularVelocity();
  // Acceleration mode: the torque is scaled by the body's inertia about each axis.
  if (tilt.magnitude() >= kRestAngle || spin.magnitude() >= kRestSpin)
    springBody->AddTorque(Righting(tilt, spin), ForceMode::Acceleration);
}

}  // namespace rubble
