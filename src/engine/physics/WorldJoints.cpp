// Joints: building Bullet constraints from the components, reading their load back after each
// step, and breaking them.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rubble::physics_detail {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// A rotation whose x axis is `primary` and whose y axis is as close to `secondary` as possible.
btQuaternion Basis(const Vector3& primary, const Vector3& secondary) {
  btVector3 x = ToBt(primary);
  if (x.length2() < 1e-12f) x = {1, 0, 0};
  x.normalize();
  btVector3 y = ToBt(secondary) - x * x.dot(ToBt(secondary));
  if (y.length2() < 1e-8f) y = btFabs(x.y()) < 0.9f ? btVector3(0, 1, 0).cross(x).cross(x) * -1 : btVector3(1, 0, 0).cross(x).cross(x) * -1;
  y.normalize();
  btVector3 z = x.cross(y);
  btMatrix3x3 m(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  btQuaternion q;
  m.getRotation(q);
  return q;
}

btTransform FrameToBt(const Vector3& p, const float* q) { return btTransform(btQuaternion(q[0], q[1], q[2], q[3]), ToBt(p)); }

void StoreFrame(const btTransform& t, Vector3& p, float* q) {
  p = ToVec(t.getOrigin());
  btQuaternion r = t.getRotation();
  q[0] = r.x(), q[1] = r.y(), q[2] = r.z(), q[3] = r.w();
}

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

void WorldImpl::AddJoint(Joint& joint) {
  auto rec = std::make_unique<JointRec>();
  rec->joint = &joint;
  *joint.rec_ = rec.get();
  pendingJoints_.push_back(rec.get());
  joints_.push_back(std::move(rec));
}

void WorldImpl::RemoveJoint(Joint& joint) {
  JointRec* rec = *joint.rec_;
  if (!rec) return;
  DropConstraint(*rec);
  rec->dead = true;
  *joint.rec_ = nullptr;
  auto it = std::find_if(joints_.begin(), joints_.end(), [&](const auto& p) { return p.get() == rec; });
  if (it != joints_.end()) {
    deadJoints_.push_back(std::move(*it));
    *it = std::move(joints_.back());
    joints_.pop_back();
  }
}

void WorldImpl::JointChanged(Joint& joint) {
  if (JointRec* rec = *joint.rec_) DropConstraint(*rec);
}

void WorldImpl::DropConstraint(JointRec& j) {
  if (j.constraint) {
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  if (j.a) std::erase(j.a->joints, &j);
  if (j.b) std::erase(j.b->joints, &j);
  if (j.a) {
    supportChanged_ = true;
    LoseJoint(*j.a);
    if (j.b) LoseJoint(*j.b);
  }
  j.a = j.b = nullptr;
  if (!j.dead && !j.pending && !j.breaking) {
    j.pending = true;
    pendingJoints_.push_back(&j);
  }
}

void WorldImpl::ClearContacts(btCollisionObject& a, btCollisionObject& b) {
  if (!a.getBroadphaseHandle() || !b.getBroadphaseHandle()) return;
  btBroadphasePair* pair =
      broadphase_->getOverlappingPairCache()->findPair(a.getBroadphaseHandle(), b.getBroadphaseHandle());
  if (!pair || !pair->m_algorithm) return;
  btManifoldArray manifolds;
  pair->m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

void WorldImpl::DropJointsOf(BodyRec& body) {
  auto joints = body.joints;
  for (JointRec* j : joints) DropConstraint(*j);
}

void WorldImpl::BuildPendingJoints() {
  if (pendingJoints_.empty()) return;
  auto pending = std::move(pendingJoints_);
  pendingJoints_.clear();
  for (JointRec* j : pending) {
    if (j->dead || !j->pending) continue;
    if (ConnectedBodyDestroyed(*j->joint)) {
      DropJointOfDestroyedBody(*j);
      continue;
    }
    if (BuildJoint(*j))
      j->pending = false;
    else
      pendingJoints_.push_back(j);  // a body is not in the world yet: try again next time
  }
}

bool WorldImpl::ConnectedBodyDestroyed(const Joint& joint) {
  return !joint.connectedBody_ && joint.connectedBody_.life() != nullptr;
}

// The joint held its body to a block that no longer exists. Built again it would tie the body
// to a fixed point in the world, leaving it pinned in mid-air where the block was; it goes
// instead, and its body is woken, since what held it up may be gone.
void WorldImpl::DropJointOfDestroyedBody(JointRec& j) {
  Joint& joint = *j.joint;
  auto* own = joint.GetComponent<Rigidbody>();
  if (BodyRec* a = own ? *own->rec_ : nullptr; a && a->inWorld) Wake(*a);
  RemoveJoint(joint);
  joint.scene().Destroy(joint);
}

// False while one of the two bodies is not in the world.
bool WorldImpl::BuildJoint(JointRec& j) {
  Joint& joint = *j.joint;
  auto* own = joint.GetComponent<Rigidbody>();
  BodyRec* a = own ? *own->rec_ : nullptr;
  if (!a || !a->inWorld) return false;
  BodyRec* b = nullptr;
  if (Rigidbody* other = joint.connectedBody()) {
    b = *other->rec_;
    if (!b || !b->inWorld) return false;
    if (b == a) {
      if (!joint.refusedLogged_)
        Log::Error("Joint on '" + joint.gameObject().name + "': the connected body is its own body; connect another body or none");
      joint.refusedLogged_ = true;
      return false;
    }
  }
  // The relation is measured once, from the poses at this moment, in each transform's frame.
  if (!joint.framesValid_ || joint.framesWithBody_ != (b != nullptr)) {
    const Transform& ta = own->transform();
    Vector3 axis = joint.axis();
    Vector3 secondary = Vector3::up();
    if (joint.kind() == JointKind::Character) secondary = static_cast<CharacterJoint&>(joint).swingAxis();
    btTransform inA(Basis(axis, secondary), ToBt(Vector3::Scale(joint.anchor(), ta.lossyScale())));
    btTransform world = ToBt(ta.rotation(), ta.position()) * inA;
    btTransform inB = b ? ToBt(b->rigidbody->transform().rotation(), b->rigidbody->transform().position()).inverse() * world
                        : world;
    StoreFrame(inA, joint.frameInA_.position, joint.frameInA_.rotation);
    StoreFrame(inB, joint.frameInB_.position, joint.frameInB_.rotation);
    joint.framesValid_ = true;
    joint.framesWithBody_ = b != nullptr;
  }
  btTransform anchorA = FrameToBt(joint.frameInA_.position, joint.frameInA_.rotation);
  btTransform anchorB = FrameToBt(joint.frameInB_.position, joint.frameInB_.rotation);
  btTransform fa = a->comInverse * anchorA;
  j.pivotInA = fa.getOrigin();
  if (joint.kind() == JointKind::Fixed) {
    // Every axis is locked, so the same relation can be held from any frame. Holding it at
    // A's centre of mass decouples the linear rows from A's rotation: the solver converges
    // in a few iterations even when the anchor sits far from the mass. The load is still
    // read at the anchor (pivotInA).
    anchorB = anchorB * anchorA.inverse() * a->com;
    fa = btTransform::getIdentity();
  }
  btTransform fb = b ? b->comInverse * anchorB : anchorB;
  btRigidBody& ra = *a->body;
  btRigidBody& rb = b ? *b->body : btTypedConstraint::getFixedBody();

  std::unique_ptr<btTypedConstraint> c;
  switch (joint.kind()) {
    case JointKind::Fixed: {
      // The 6-DOF (spring variant) constraint with every axis locked. The older 6-DOF
      // constraint with locked limits is cheaper per row but not the same: an axis exactly at
      // its limit gets no row, so a joint made at rest lets the first step's load through,
      // and its position error is corrected far more weakly (bench/physics measures both).
      auto six = std::make_unique<btFixedConstraint>(ra, rb, fa, fb);
      for (int axis = 0; axis < 6; ++axis) {
        six->setParam(BT_CONSTRAINT_STOP_ERP, settings.jointErp, axis);
        six->setParam(BT_CONSTRAINT_STOP_CFM, settings.jointCfm, axis);
      }
      c = std::move(six);
      break;
    }
    case JointKind::Hinge: {
      auto& hinge = static_cast<HingeJoint&>(joint);
      // Bullet turns a hinge about its frames' z axis; ours is their x axis.
      btTransform zAlongX(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
      auto h = std::make_unique<btHingeConstraint>(ra, rb, fa * zAlongX, fb * zAlongX, false);
      // The pose the joint was measured in is angle 0.
      if (hinge.useLimits()) {
        const JointLimits& l = hinge.limits();
        h->setLimit(l.min * kDegToRad, l.max * kDegToRad, 0.9f, 0.3f, Clamp(l.bounciness, 0, 1));
      } else {
        h->setLimit(1, -1);
      }
      h->setParam(BT_CONSTRAINT_ERP, settings.jointErp, -1);
      h->setParam(BT_CONSTRAINT_CFM, settings.jointCfm, -1);
      c = std::move(h);
      break;
    }
    case JointKind::Character: {
      auto& cj = static_cast<CharacterJoint&>(joint);
      auto six = std::make_unique<btGeneric6DofSpring2Constraint>(ra, rb, fa, fb, RO_XYZ);
      six->setLinearLowerLimit(btVector3(0, 0, 0));
      six->setLinearUpperLimit(btVector3(0, 0, 0));
      // The middle axis of the x-y-z order must stay within a quarter turn.
      float swing1 = Clamp(cj.swing1Limit().limit, 0, 85) * kDegToRad;
      float swing2 = Clamp(cj.swing2Limit().limit, 0, 180) * kDegToRad;
      six->setAngularLowerLimit(btVector3(cj.lowTwistLimit().limit * kDegToRad, -swing1, -swing2));
      six->setAngularUpperLimit(btVector3(cj.highTwistLimit().limit * kDegToRad, swing1, swing2));
      six->getRotationalLimitMotor(0)->m_bounce = Clamp(cj.lowTwistLimit().bounciness, 0, 1);
      six->getRotationalLimitMotor(1)->m_bounce = Clamp(cj.swing1Limit().bounciness, 0, 1);
      six->getRotationalLimitMotor(2)->m_bounce = Clamp(cj.swing2Limit().bounciness, 0, 1);
      c = std::move(six);
      break;
    }
  }
  j.feedback = btJointFeedback();
  c->setJointFeedback(&j.feedback);
  c->enableFeedback(true);
  c->setOverrideNumSolverIterations(settings.solverIterations);
  j.warm = WarmRows();
  c->setUserConstraintType(WarmRows::kTypeTag);
  c->setUserConstraintPtr(&j.warm);
  world_->addConstraint(c.get(), !joint.enableCollision());
  // Bullet stops new contacts between the joined bodies but keeps the points they already
  // had; those would keep pushing the bodies apart against the joint.
  if (b && !joint.enableCollision()) ClearContacts(*a->body, *b->body);
  j.constraint = std::move(c);
  j.a = a;
  j.b = b;
  a->joints.push_back(&j);
  if (b) b->joints.push_back(&j);
  pruneAll_ = true;
  return true;
}

// Reads back the load of every joint on an awake body. Bullet reports the torque about body
// A's centre of mass; the limit applies at the pivot: τ_pivot = τ_com − (pivot − com) × F.
void WorldImpl::CheckJoints() {
  breaks_.clear();
  // Only joints of awake bodies were solved; each is reached through either of its bodies.
  for (BodyRec* body : awake_) {
    for (JointRec* jp : body->joints) {
      JointRec& j = *jp;
      if (!j.constraint || j.checkedStep == stepIndex) continue;
      j.checkedStep = stepIndex;
      btRigidBody& a = *j.a->body;
      btVector3 force = j.feedback.m_appliedForceBodyA;
      btVector3 torque = j.feedback.m_appliedTorqueBodyA;
      btVector3 pivot = a.getCenterOfMassTransform() * j.pivotInA;
      btVector3 atPivot = torque - (pivot - a.getCenterOfMassPosition()).cross(force);
      Joint& joint = *j.joint;
      joint.currentForce_ = ToVec(force);
      joint.currentTorque_ = ToVec(atPivot);
      float f = force.length(), t = atPivot.length();
      if (f > joint.breakForce() || t > joint.breakTorque()) breaks_.push_back({&joint, f});
      WakeLoadedJoint(j, f, t);
      if (joint.kind() == JointKind::Hinge) UpdateHingeBounce(j);
    }
  }
  for (const BreakEvent& e : breaks_) {
    JointRec& j = **e.joint->rec_;
    j.breaking = true;
    DropConstraint(j);
    e.joint->broken_ = true;
    RemoveJoint(*e.joint);
    ++stats.jointsBroken;
  }
  stats.joints = int(joints_.size());
}

// Bullet's hinge limit bounces at any speed; the engine's only from bounceMinVelocity up, so
// the restitution of the limit is set for the next step from the turning speed of this one.
void WorldImpl::UpdateHingeBounce(JointRec& j) {
  auto& hinge = static_cast<HingeJoint&>(*j.joint);
  const JointLimits& l = hinge.limits();
  if (!hinge.useLimits() || l.bounciness <= 0) return;
  auto& c = static_cast<btHingeConstraint&>(*j.constraint);
  btVector3 axis = c.getRigidBodyA().getCenterOfMassTransform().getBasis() * c.getAFrame().getBasis().getColumn(2);
  btScalar speed = btFabs((c.getRigidBodyA().getAngularVelocity() - c.getRigidBodyB().getAngularVelocity()).dot(axis));
  float relaxation = speed / kDegToRad >= l.bounceMinVelocity ? Clamp(l.bounciness, 0, 1) : 0;
  c.setLimit(l.min * kDegToRad, l.max * kDegToRad, 0.9f, 0.3f, relaxation);
}

void WorldImpl::DeliverJointBreaks() {
  for (const BreakEvent& e : breaks_) {
    Joint& joint = *e.joint;
    GameObject& object = joint.gameObject();
    receivers_.clear();
    for (auto& c : object.components()) receivers_.push_back(c.get());
    for (Component* c : receivers_)
      if (c->isActiveAndEnabled()) c->OnJointBreak(e.force);
    joint.scene().Destroy(joint);
  }
  breaks_.clear();
}

float HingeAngleDegrees(const JointRec* rec) {
  if (!rec || !rec->constraint) return 0;
  auto* hinge = static_cast<btHingeConstraint*>(rec->constraint.get());
  return hinge->getHingeAngle() / kDegToRad;
}

}  // namespace rubble::physics_detail
