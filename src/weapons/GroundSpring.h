#pragma once
// On the pieces of the earthquake platform: holds its body to the place it started at with a
// spring and a damper, so a shock makes the ground swing out and back — it shakes — instead of
// sliding away. Acts in FixedUpdate as a force over the next physics step, so the motion
// depends on the fixed steps only, never on the frame rate. The spring is set by how it
// swings (frequency and damping ratio) and scaled by the body's own mass, so pieces of any
// mass hinged together swing as one. At rest (within kRestDistance and kRestSpeed of home) it
// pushes nothing, so the body can sleep.
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rubble {

class GroundSpring : public Component {
 public:
  static constexpr float kRestDistance = 0.002f;  // units from home
  static constexpr float kRestSpeed = 0.01f;      // units per second

  float frequency = 1.5f;     // authored: swings per second of the undamped spring
  float dampingRatio = 0.3f;  // authored: 0 swings on for ever, 1 comes back without overshoot

  Ref<Rigidbody> springBody;  // own rigid body, taken at start
  Vector3 home;               // world position at start

  void Start() override;
  void FixedUpdate() override;
  // The force the spring and damper give at `offset` from home moving at `velocity`.
  Vector3 Pull(const Vector3& offset, const Vector3& velocity, float mass) const;
};

}  // namespace rubble
