#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rubble {

using physics_detail::BodyRec;
using physics_detail::ToBt;
using physics_detail::ToQuat;
using physics_detail::ToVec;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The Bullet body when it exists and is in the world.
btRigidBody* Live(BodyRec* rec) { return rec && rec->inWorld ? rec->body.get() : nullptr; }

physics_detail::WorldImpl* WorldOf(const Component& c) {
  auto* world = c.scene().GetSystem<PhysicsWorld>();
  return world ? &world->impl() : nullptr;
}

// Wakes a body in the world, thawing it when it was frozen still.
void WakeRec(BodyRec* rec) {
  if (rec && rec->inWorld) rec->world->Wake(*rec);
}

bool Refuse(const char* what, const Vector3& v) {
  if (Finite(v)) return false;
  Log::Error(std::string("Rigidbody::") + what + ": the value is not a finite number; ignored");
  return true;
}

}  // namespace

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      maxLinearVelocity_(other.maxLinearVelocity_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      ccdMode_(other.ccdMode_) {}

Rigidbody::~Rigidbody() {
  if (*rec_)
    if (auto* world = WorldOf(*this)) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (auto* world = PhysicsWorld::Of(scene(), "Rigidbody")) world->impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (!*rec_) return;
  // The motion is kept here so that switching the object on again restores it.
  if (btRigidBody* body = Live(*rec_)) {
    velocity_ = ToVec(body->getLinearVelocity());
    angularVelocity_ = ToVec(body->getAngularVelocity());
  }
  if (auto* world = WorldOf(*this)) world->RemoveBody(*this);
}

// ---- settings ----

void Rigidbody::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("Rigidbody::SetMass: " + std::to_string(mass) + " on '" + gameObject().name + "' is not above 0; ignored");
    return;
  }
  mass_ = mass;
  if (BodyRec* rec = *rec_; rec && rec->body) {
    rec->world->ApplyBodySettings(*rec);
    rec->world->Wake(*rec);
  }
}

void Rigidbody::SetDrag(float drag) { drag_ = drag > 0 && std::isfinite(drag) ? drag : 0; }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = drag > 0 && std::isfinite(drag) ? drag : 0; }

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (BodyRec* rec = *rec_; rec && rec->body) {
    rec->world->ApplyBodySettings(*rec);
    rec->world->Wake(*rec);
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (BodyRec* rec = *rec_) rec->world->BodyShapeChanged(*rec);  // re-enters the world as the new kind
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (BodyRec* rec = *rec_; rec && rec->body) {
    rec->world->ApplyBodySettings(*rec);
    rec->world->Wake(*rec);
  } else {
    using RC = RigidbodyConstraints;
    if (HasAny(constraints, RC::FreezePositionX)) velocity_.x = 0;
    if (HasAny(constraints, RC::FreezePositionY)) velocity_.y = 0;
    if (HasAny(constraints, RC::FreezePositionZ)) velocity_.z = 0;
    if (HasAny(constraints, RC::FreezeRotationX)) angularVelocity_.x = 0;
    if (HasAny(constraints, RC::FreezeRotationY)) angularVelocity_.y = 0;
    if (HasAny(constraints, RC::FreezeRotationZ)) angularVelocity_.z = 0;
  }
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  ccdMode_ = mode;
  if (BodyRec* rec = *rec_; rec && rec->body) rec->world->ApplyBodySettings(*rec);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = radiansPerSecond > 0 ? radiansPerSecond : 0;
}

void Rigidbody::SetMaxLinearVelocity(float unitsPerSecond) {
  maxLinearVelocity_ = unitsPerSecond > 0 ? unitsPerSecond : 0;
}

// ---- motion ----

Vector3 Rigidbody::velocity() const {
  if (btRigidBody* body = Live(*rec_)) return ToVec(body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (Refuse("SetVelocity", v)) return;
  if (btRigidBody* body = Live(*rec_)) {
    body->setLinearVelocity(ToBt(v) * body->getLinearFactor());
    if (v.sqrMagnitude() > 0) WakeRec(*rec_);
  } else {
    velocity_ = v;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* body = Live(*rec_)) return ToVec(body->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (Refuse("SetAngularVelocity", w)) return;
  if (btRigidBody* body = Live(*rec_)) {
    body->setAngularVelocity(ToBt(w) * body->getAngularFactor());
    if (w.sqrMagnitude() > 0) WakeRec(*rec_);
  } else {
    angularVelocity_ = w;
  }
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* body = Live(*rec_)) return ToVec(body->getCenterOfMassPosition());
  return transform().position();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const {
  if (Live(*rec_)) return ToVec((*rec_)->world->TransformPose(**rec_).getOrigin());
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (Live(*rec_)) return ToQuat((*rec_)->world->TransformPose(**rec_).getRotation());
  return transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
  if (Refuse("SetPosition", p)) return;
  transform().SetPosition(p);
  if (BodyRec* rec = *rec_; rec && rec->inWorld && !rec->queued) rec->world->TeleportBody(*rec, false);
}

void Rigidbody::SetRotation(const Quaternion& q) {
  transform().SetRotation(q);
  if (BodyRec* rec = *rec_; rec && rec->inWorld && !rec->queued) rec->world->TeleportBody(*rec, false);
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (Refuse("MovePosition", p)) return;
  transform().SetPosition(p);
  if (BodyRec* rec = *rec_; rec && rec->inWorld && !rec->queued) rec->world->TeleportBody(*rec, isKinematic_);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  transform().SetRotation(q);
  if (BodyRec* rec = *rec_; rec && rec->inWorld && !rec->queued) rec->world->TeleportBody(*rec, isKinematic_);
}

// ---- forces ----

void Rigidbody::AddVelocityChange(const Vector3& linear, const Vector3& angular) {
  if (btRigidBody* body = Live(*rec_)) {
    WakeRec(*rec_);
    body->setLinearVelocity(body->getLinearVelocity() + ToBt(linear) * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() + ToBt(angular) * body->getAngularFactor());
    return;
  }
  velocity_ += linear;
  angularVelocity_ += angular;
  SetConstraints(constraints_);  // frozen axes stay still in the stored motion too
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (Refuse("AddForce", force) || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      Vector3 f = mode == ForceMode::Acceleration ? force * mass_ : force;
      if (btRigidBody* body = Live(*rec_)) {
        WakeRec(*rec_);
        body->applyCentralForce(ToBt(f));  // cleared by Bullet after the next step
      } else if (BodyRec* rec = *rec_) {
        rec->pendingForce += f;
      }
      return;
    }
    case ForceMode::Impulse: AddVelocityChange(force / mass_, {}); return;
    case ForceMode::VelocityChange: AddVelocityChange(force, {}); return;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
  AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (Refuse("AddTorque", torque) || isKinematic_) return;
  btRigidBody* body = Live(*rec_);
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      if (body) {
        WakeRec(*rec_);
        btVector3 t = ToBt(torque);
        // Acceleration: the torque that gives this angular acceleration.
        if (mode == ForceMode::Acceleration) t = body->getInvInertiaTensorWorld().inverse() * t;
        body->applyTorque(t);
      } else if (BodyRec* rec = *rec_) {
        rec->pendingTorque += torque;
        rec->pendingTorqueIsAcceleration = mode == ForceMode::Acceleration;
      }
      return;
    case ForceMode::Impulse:
      if (body) {
        WakeRec(*rec_);
        body->applyTorqueImpulse(ToBt(torque));
      } else {
        AddVelocityChange({}, torque / mass_);  // unit inertia until the shape is known
      }
      return;
    case ForceMode::VelocityChange: AddVelocityChange({}, torque); return;
  }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
  if (Refuse("AddForceAtPosition", force) || Refuse("AddForceAtPosition", worldPosition)) return;
  Vector3 arm = worldPosition - worldCenterOfMass();
  Vector3 torque = Vector3::Cross(arm, force);
  if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
    AddForce(force, mode);
    AddTorque(torque, mode);
  } else {
    AddForce(force, mode);
    AddTorque(torque, mode == ForceMode::Acceleration ? ForceMode::Acceleration : ForceMode::VelocityChange);
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) || !std::isfinite(upwardsModifier) ||
      Refuse("AddExplosionForce", explosionPosition))
    return;
  Vector3 com = worldCenterOfMass();
  float distance = Vector3::Distance(com, explosionPosition);
  if (explosionRadius > 0 && distance >= explosionRadius) return;
  float strength = explosionRadius > 0 ? explosionForce * (1 - distance / explosionRadius) : explosionForce;
  Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
  Vector3 direction = (com - from).normalized();
  if (direction.sqrMagnitude() == 0) direction = Vector3::up();
  AddForce(direction * strength, mode);
}

// ---- sleeping ----

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = Live(*rec_);
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (Live(*rec_) && !isKinematic_) (*rec_)->world->PutToSleep(**rec_);
}

void Rigidbody::WakeUp() {
  WakeRec(*rec_);
}

}  // namespace rubble
