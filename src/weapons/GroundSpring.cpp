#include "weapons/GroundSpring.h"

#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace rubble {

void GroundSpring::Start() {
  springBody = GetComponent<Rigidbody>();
  home = transform().position();
  if (!springBody) Log::Warning("GroundSpring on '" + gameObject().name + "': no Rigidbody on the object, nothing to hold");
}

Vector3 GroundSpring::Pull(const Vector3& offset, const Vector3& velocity, float mass) const {
  const float omega = 2 * std::numbers::pi_v<float> * frequency;
  return (offset * (omega * omega) + velocity * (2 * dampingRatio * omega)) * -mass;
}

void GroundSpring::FixedUpdate() {
  if (!springBody) return;
  const Vector3 offset = transform().position() - home;
  const Vector3 velocity = springBody->velocity();
  if (offset.magnitude() < kRestDistance && velocity.magnitude() < kRestSpeed) return;
  springBody->AddForce(Pull(offset, velocity, springBody->mass()), ForceMode::Force);
}

}  // namespace rubble
