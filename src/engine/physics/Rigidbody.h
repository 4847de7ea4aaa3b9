#pragma once
// A simulated body. Its shape is the compound of the colliders on its object and on children
// without a Rigidbody of their own (engine/physics/Collider.h); its centre of mass and inertia
// come from those shapes at uniform density, scaled to `mass`.
//
// Lifetime: the Bullet body is made when the component is enabled on an active object (in
// the live scene), removed when it is disabled, switched off or destroyed, and made again
// with the same velocity and angular velocity when it is switched back on. Copies made by
// Instantiate take the settings, not the motion.
//
// Units: world units, seconds, kilograms; angular values in radians per second, world axes.
// Moving the transform from game code teleports the body at the next step (velocity kept).
//
// Forces (ForceMode::Force, Acceleration) are gathered and act over the next physics step
// only: a force F for one step of dt changes the velocity by F·dt/m. Impulses (Impulse,
// VelocityChange) change the velocity at once. Every call wakes a sleeping body first.
// Drag: each step v ← v / (1 + drag·dt), angular likewise with angularDrag.
#include <limits>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace rubble {

namespace physics_detail {
struct BodyRec;
class WorldImpl;
}  // namespace physics_detail

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes locked in world space (values as commonly stored in scene files).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(int(a) | int(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(int(a) & int(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) { return (int(set) & int(flags)) != 0; }

// Continuous (the default) sweeps a body that would move more than about half its own
// thickness in one step, so small fast bodies cannot pass through thin walls; it costs nothing
// while the body is slow. Only bodies with a single convex collider are swept.
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // Above 0; other values are refused with a log line. Default 1.
  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Kinematic bodies are moved by their transform (or MovePosition/MoveRotation), push
  // dynamic bodies, ignore forces, and never sleep.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  // Frozen axes also lose their current velocity.
  void SetConstraints(RigidbodyConstraints constraints);
  // Continuous: a step that would carry the body more than half its inner radius is swept, so a
  // fast small body cannot pass a thin wall. Discrete (the default) for everything else: a
  // sweep stops the body where it first meets anything, and a body with near neighbours that
  // do not touch it (a ragdoll's limbs, blocks in rubble) was caught on them step after step,
  // hanging back in mid-air while its velocity grew.
  CollisionDetectionMode collisionDetectionMode() const { return ccdMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  // Spin is capped at this many radians per second before each step (default 7).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  // Speed is capped at this many units per second as the solver leaves it, before the body
  // moves (default: no cap). A safety net for pieces of rubble: one wedged between bodies that
  // cannot give way (frozen neighbours, a body of millions of mass) can be handed a huge push
  // by the solver in one step, and was seen leaving at thousands of units a second.
  float maxLinearVelocity() const { return maxLinearVelocity_; }
  void SetMaxLinearVelocity(float unitsPerSecond);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // The transform's pose as the body holds it. Setting teleports body and transform at once.
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  // For kinematic bodies: moves there during the next step, pushing what is in the way.
  // For dynamic bodies the same as SetPosition / SetRotation.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  Vector3 worldCenterOfMass() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
  // A push away from `explosionPosition` along the line to this body's centre of mass, whose
  // strength falls linearly from `explosionForce` at the centre to 0 at `explosionRadius`
  // (radius 0: full strength at any distance). `upwardsModifier` lowers the apparent centre
  // by that many units, so the push also lifts. Nothing happens beyond the radius.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::WorldImpl;
  void AddVelocityChange(const Vector3& linear, const Vector3& angular);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  float maxLinearVelocity_ = std::numeric_limits<float>::infinity();
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode ccdMode_ = CollisionDetectionMode::Discrete;
  // Motion while there is no Bullet body (before the first step, or switched off).
  Vector3 velocity_;
  Vector3 angularVelocity_;
  NotCopied<physics_detail::BodyRec*> rec_;
};

}  // namespace rubble
