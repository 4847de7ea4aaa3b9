#pragma once
// On the pieces of the earthquake platform: holds its body to the place and the attitude it
// started at with springs and dampers, so a shock makes the ground swing out and back and rock
// (tilt back and forth about a horizontal axis) — it shakes — instead of sliding or leaning
// away. Acts in FixedUpdate as a force and a torque over the next physics step, so the motion
// depends on the fixed steps only, never on the frame rate. Each spring is set by how it
// swings (frequency and damping ratio) and scaled by the body's own mass (the linear one) or
// inertia (the angular one), so pieces of any mass swing alike. At rest (within kRestDistance
// and kRestSpeed of home, kRestAngle and kRestSpin of its attitude) it pushes nothing, so the
// body can sleep. A body whose rotation is frozen is only held in place.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rubble {

class GroundSpring : public Component {
 public:
  static constexpr float kRestDistance = 0.002f;  // units from home
  static constexpr float kRestSpeed = 0.01f;      // units per second
  static constexpr float kRestAngle = 2e-5f;      // radians from its attitude (0.001 at 50 units)
  static constexpr float kRestSpin = 1e-4f;       // radians per second

  float frequency = 1.5f;         // authored: swings per second of the undamped spring, across
  float heaveFrequency = 1.5f;    // authored: the same up and down
  float dampingRatio = 0.3f;      // authored: 0 swings on for ever, 1 comes back without overshoot
  float rockFrequency = 1.0f;     // authored: rocks per second of the undamped angular spring
  float rockDampingRatio = 0.3f;  // authored: as dampingRatio, for the rocking

  Ref<Rigidbody> springBody;  // own rigid body, taken at start
  Vector3 home;               // world position at start
  Quaternion homeRotation;    // world rotation at start

  void Start() override;
  void FixedUpdate() override;
  // The force the spring and damper give at `offset` from home moving at `velocity`.
  Vector3 Pull(const Vector3& offset, const Vector3& velocity, float mass) const;
  // The angular acceleration the rocking spring and damper give at `tilt` (rotation vector
  // from the home attitude: axis times radians, world axes) turning at `spin` (rad/s).
  Vector3 Righting(const Vector3& tilt, const Vector3& spin) const;
  // The rotation from the home attitude to `rotation`, as axis times radians (at most pi).
  Vector3 TiltFromHome(const Quaternion& rotation) const;
};

}  // namespace rubble
