// Bodies and colliders: registration, shapes, compounds and mass, moved transforms, poses.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

namespace rubble::physics_detail {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMinExtent = 1e-3f;  // smaller geometry is raised to this (units)
constexpr float kHullMargin = 0.02f;

btTransform WorldPose(const Transform& t) { return ToBt(t.rotation(), t.position()); }

// A pose Bullet can take: finite numbers only (a NaN would spread through the solver).
bool UsablePose(const Transform& t) {
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  if (std::isfinite(p.x + p.y + p.z + q.x + q.y + q.z + q.w)) return true;
  Log::Error("physics: the transform of '" + t.gameObject().name +
             "' holds a number that is not finite; its body keeps its last pose");
  return false;
}

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(const Collider& c) { return "collider on '" + c.gameObject().name + "'"; }

// Raises too small extents (with one log line) so Bullet never gets a degenerate shape.
float AtLeast(float value, const Collider& c, const char* what) {
  if (value >= kMinExtent) return value;
  Log::Warning(std::string(what) + " of the " + Describe(c) + " is " + std::to_string(value) + "; using " +
               std::to_string(kMinExtent));
  return kMinExtent;
}

bool IsIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-6f;
}


}  // namespace

// ---- shapes ----

bool HullCache::Key::operator<(const Key& o) const {
  return std::tie(mesh, x, y, z, shrink) < std::tie(o.mesh, o.x, o.y, o.z, o.shrink);
}

const std::vector<btVector3>& HullCache::Of(const MeshRef& mesh, const Vector3& scale, float shrink) {
  Entry& entry = hulls_[Key{mesh.get(), scale.x, scale.y, scale.z, shrink}];
  if (!entry.mesh.expired() && entry.mesh.lock() == mesh) return entry.points;
  std::vector<float> coords;
  coords.reserve(mesh->vertices.size() * 3);
  for (const Vector3& v : mesh->vertices) {
    if (!Finite(v)) continue;
    Vector3 p = Vector3::Scale(v, scale);
    coords.insert(coords.end(), {p.x, p.y, p.z});
  }
  // Bullet adds a hull's margin outside its points: the hull is built shrunk by that margin
  // (by at most a quarter of a thin piece's inner radius), so the solid is the mesh's own
  // size. Grown by the margin, fragments of a block overlapped each other and every
  // neighbour, stood a margin above what they rest on, and kept more contacts.
  btConvexHullComputer hull;
  hull.compute(coords.data(), 3 * sizeof(float), int(coords.size() / 3), shrink, 0.25f);
  entry.mesh = mesh;
  entry.points.clear();
  for (int i = 0; i < hull.vertices.size(); ++i) entry.points.push_back(hull.vertices[i]);
  return entry.points;
}

// Builds rec.shape from the collider's geometry at its transform's scale. Sets the shape's pose
// in the collider's frame (rec.offset), its volume and the radius of a sphere inside it.
// False (with a log line) when the collider can't take part as it is.
static bool BuildShape(ColliderRec& rec, bool moving, std::vector<std::unique_ptr<btCollisionShape>>& retired,
                       HullCache& hulls) {
  if (rec.shape) retired.push_back(std::move(rec.shape));
  rec.triangles.reset();
  Collider& c = *rec.collider;
  Vector3 scale = Abs(c.transform().lossyScale());
  rec.scale = c.transform().lossyScale();
  rec.offset = btTransform::getIdentity();
  switch (c.kind()) {
    case ColliderKind::Box: {
      auto& box = static_cast<BoxCollider&>(c);
      if (!Finite(box.size()) || !Finite(box.center())) {
        Log::Error("BoxCollider: size or center of the " + Describe(c) + " is not a finite number; it is left out");
        return false;
      }
      Vector3 half = Vector3::Scale(Abs(box.size()), scale) * 0.5f;
      half = {AtLeast(half.x, c, "half size x"), AtLeast(half.y, c, "half size y"), AtLeast(half.z, c, "half size z")};
      auto shape = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside a box; small boxes need a small one.
      shape->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      rec.offset.setOrigin(ToBt(Vector3::Scale(box.center(), c.transform().lossyScale())));
      rec.volume = 8 * half.x * half.y * half.z;
      rec.sweptRadius = std::min({half.x, half.y, half.z});
      rec.shape = std::move(shape);
      return true;
    }
    case ColliderKind::Sphere: {
      auto& sphere = static_cast<SphereCollider&>(c);
      if (!std::isfinite(sphere.radius()) || !Finite(sphere.center())) {
        Log::Error("SphereCollider: radius or center of the " + Describe(c) + " is not a finite number; it is left out");
        return false;
      }
      float r = AtLeast(std::fabs(sphere.radius()) * MaxComponent(scale), c, "radius");
      rec.shape = std::make_unique<btSphereShape>(r);
      rec.offset.setOrigin(ToBt(Vector3::Scale(sphere.center(), c.transform().lossyScale())));
      rec.volume = 4.0f / 3.0f * kPi * r * r * r;
      rec.sweptRadius = r;
      return true;
    }
    case ColliderKind::Capsule: {
      auto& capsule = static_cast<CapsuleCollider&>(c);
      if (!std::isfinite(capsule.radius()) || !std::isfinite(capsule.height()) || !Finite(capsule.center())) {
        Log::Error("CapsuleCollider: size or center of the " + Describe(c) + " is not a finite number; it is left out");
        return false;
      }
      int axis = capsule.direction();
      float along = scale[axis];
      float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = AtLeast(std::fabs(capsule.radius()) * across, c, "radius");
      float cylinder = std::max(0.0f, std::fabs(capsule.height()) * along - 2 * r);
      if (axis == 0)
        rec.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2)
        rec.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        rec.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      rec.offset.setOrigin(ToBt(Vector3::Scale(capsule.center(), c.transform().lossyScale())));
      rec.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
      rec.sweptRadius = r;
      return true;
    }
    case ColliderKind::Mesh: {
      auto& meshCollider = static_cast<MeshCollider&>(c);
      const MeshRef& mesh = meshCollider.sharedMesh();
      if (!mesh || mesh->vertices.empty()) {
        Log::Error("MeshCollider: the " + Describe(c) + " has no mesh; it is left out");
        return false;
      }
      Vector3 s = c.transform().lossyScale();
      if (moving || meshCollider.convex()) {
        const std::vector<btVector3>& points = hulls.Of(mesh, s, kHullMargin);
        if (points.size() < 4) {
          Log::Error("MeshCollider: the mesh '" + mesh->name + "' of the " + Describe(c) + " has no volume; it is left out");
          return false;
        }
        auto shape = std::make_unique<btConvexHullShape>();
        for (const btVector3& p : points) shape->addPoint(p, false);
        shape->recalcLocalAabb();
        shape->setMargin(kHullMargin);
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        rec.volume = extent.x() * extent.y() * extent.z();
        rec.sweptRadius = 0.25f * std::min({extent.x(), extent.y(), extent.z()});
        rec.shape = std::move(shape);
        return true;
      }
      auto triangles = std::make_unique<btTriangleMesh>();
      const auto& vs = mesh->vertices;
      const auto& is = mesh->indices;
      int skipped = 0;
      for (size_t i = 0; i + 2 < is.size(); i += 3) {
        if (is[i] >= vs.size() || is[i + 1] >= vs.size() || is[i + 2] >= vs.size()) {
          ++skipped;
          continue;
        }
        triangles->addTriangle(ToBt(Vector3::Scale(vs[is[i]], s)), ToBt(Vector3::Scale(vs[is[i + 1]], s)),
                               ToBt(Vector3::Scale(vs[is[i + 2]], s)));
      }
      if (skipped)
        Log::Warning("MeshCollider: " + std::to_string(skipped) + " triangles of the mesh '" + mesh->name +
                     "' point past its vertices and are left out");
      if (triangles->getNumTriangles() == 0) {
        Log::Error("MeshCollider: the mesh '" + mesh->name + "' of the " + Describe(c) + " has no triangles; it is left out");
        return false;
      }
      rec.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
      rec.triangles = std::move(triangles);
      rec.volume = 0;
      rec.sweptRadius = 0;
      return true;
    }
  }
  return false;
}

// ---- registration ----

void WorldImpl::AddCollider(Collider& collider) {
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &collider;
  rec->serial = nextSerial_++;
  rec->pending = true;
  *collider.rec_ = rec.get();
  pendingColliders_.push_back(rec.get());
  colliders_.push_back(std::move(rec));
}

void WorldImpl::RemoveCollider(Collider& collider) {
  ColliderRec* rec = *collider.rec_;
  if (!rec) return;
  KillCollider(*rec);
}

void WorldImpl::ColliderChanged(Collider& collider) {
  ColliderRec* rec = *collider.rec_;
  if (!rec || rec->pending) return;
  Detach(*rec);
  rec->pending = true;
  pendingColliders_.push_back(rec);
}

void WorldImpl::KillCollider(ColliderRec& rec) {
  Detach(rec);
  rec.dead = true;
  *rec.collider->rec_ = nullptr;
  auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == &rec; });
  if (it != colliders_.end()) {
    deadColliders_.push_back(std::move(*it));
    *it = std::move(colliders_.back());
    colliders_.pop_back();
  }
}

void WorldImpl::AddBody(Rigidbody& rigidbody) {
  auto rec = std::make_unique<BodyRec>();
  rec->rigidbody = &rigidbody;
  rec->world = this;
  *rigidbody.rec_ = rec.get();
  BodyRec* body = rec.get();
  bodies_.push_back(std::move(rec));
  QueueBody(*body);
  // Colliders below that were static, or parts of a body further up, now belong to this one.
  for (Collider* c : rigidbody.gameObject().GetComponentsInChildren<Collider>())
    if (*c->rec_) ColliderChanged(*c);
}

void WorldImpl::RemoveBody(Rigidbody& rigidbody) {
  BodyRec* rec = *rigidbody.rec_;
  if (!rec) return;
  KillBody(*rec);
}

void WorldImpl::KillBody(BodyRec& body) {
  DropJointsOf(body);
  if (body.frozen) --frozenCount_;
  body.frozen = false;
  supportChanged_ = true;
  if (body.inWorld) world_->removeRigidBody(body.body.get());
  body.inWorld = false;
  // Its colliders stay enabled: they find their owner again (a body further up, or static).
  auto solids = body.solids;
  auto triggers = body.triggers;
  for (ColliderRec* c : solids) ColliderChanged(*c->collider);
  for (ColliderRec* c : triggers) ColliderChanged(*c->collider);
  body.dead = true;
  *body.rigidbody->rec_ = nullptr;
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == &body; });
  if (it != bodies_.end()) {
    deadBodies_.push_back(std::move(*it));
    *it = std::move(bodies_.back());
    bodies_.pop_back();
  }
}

void WorldImpl::BodyShapeChanged(BodyRec& body) {
  body.shapeDirty = true;
  QueueBody(body);
}

void WorldImpl::QueueBody(BodyRec& body) {
  if (body.queued) return;
  body.queued = true;
  pendingBodies_.push_back(&body);
}

// Takes the collider out of whatever holds it now; its shape stays alive until the next
// sweep because a compound still in the world may point at it.
void WorldImpl::Detach(ColliderRec& rec) {
  if (BodyRec* body = rec.body) {
    std::erase(body->solids, &rec);
    std::erase(body->triggers, &rec);
    std::erase(body->parts, &rec);
    if (!rec.trigger) BodyShapeChanged(*body);
    rec.body = nullptr;
  }
  RemoveOwnObject(rec);
  std::erase(statics_, &rec);
  if (rec.shape) retiredShapes_.push_back(std::move(rec.shape));
}

// ---- flush ----

void WorldImpl::Flush() {
  ResolvePending();
  SyncMoved();
  if (!pendingBodies_.empty()) {
    auto bodies = std::move(pendingBodies_);
    pendingBodies_.clear();
    for (BodyRec* b : bodies) {
      b->queued = false;
      if (!b->dead) RebuildBody(*b);
    }
  }
  BuildPendingJoints();
}

void WorldImpl::ResolvePending() {
  if (pendingColliders_.empty()) return;
  auto pending = std::move(pendingColliders_);
  pendingColliders_.clear();
  for (ColliderRec* rec : pending) {
    if (rec->dead || !rec->pending) continue;
    rec->pending = false;
    Collider& c = *rec->collider;
    rec->trigger = c.isTrigger();
    rec->layer = c.gameObject().layer();
    BodyRec* owner = nullptr;
    for (Transform* t = &c.transform(); t && !owner; t = t->parent())
      if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && *rb->rec_) owner = *rb->rec_;
    if (owner) {
      rec->body = owner;
      (rec->trigger ? owner->triggers : owner->solids).push_back(rec);
      BodyShapeChanged(*owner);
    } else if (BuildShape(*rec, false, retiredShapes_, hulls_)) {
      BuildOwnObject(*rec);
      statics_.push_back(rec);
      PlaceOwnObject(*rec);
    }
  }
}

void WorldImpl::BuildOwnObject(ColliderRec& rec) {
  if (!rec.object) rec.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *rec.object;
  o.setCollisionShape(rec.shape.get());
  int flags = rec.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setUserPointer(&rec);
  o.setUserIndex(kOwnerCollider);
  o.setFriction(rec.collider->friction());
  o.setRestitution(rec.collider->bounciness());
  bool awake = rec.body && rec.body->body && rec.body->body->isActive();
  o.forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
}

void WorldImpl::PlaceOwnObject(ColliderRec& rec) {
  if (!rec.object || !rec.shape) return;
  btTransform pose = rec.body && rec.body->body ? rec.body->body->getWorldTransform() * rec.inBody
                                               : WorldPose(rec.collider->transform()) * rec.offset;
  rec.object->setWorldTransform(pose);
  rec.object->setInterpolationWorldTransform(pose);
  rec.stamp = Transform::latestChangeStamp();
  if (!rec.inWorld) {
    rec.layer = rec.collider->gameObject().layer();
    world_->addCollisionObject(rec.object.get(), int(1u << rec.layer), int(~ignoreMatrix_[rec.layer]));
    rec.inWorld = true;
  } else {
    world_->updateSingleAabb(rec.object.get());
  }
}

void WorldImpl::RemoveOwnObject(ColliderRec& rec) {
  if (!rec.inWorld) return;
  world_->removeCollisionObject(rec.object.get());
  rec.inWorld = false;
  if (!rec.trigger && !rec.body) groundRemoved_ = supportChanged_ = true;
}

btTransform WorldImpl::TransformPose(const BodyRec& body) const {
  return body.body->getWorldTransform() * body.comInverse;
}

void WorldImpl::RebuildBody(BodyRec& b) {
  if (b.inWorld) {
    DropJointsOf(b);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  for (ColliderRec* t : b.triggers) RemoveOwnObject(*t);
  Rigidbody& rb = *b.rigidbody;
  const Transform& t = rb.transform();
  if (!UsablePose(t)) {
    b.stamp = Transform::latestChangeStamp();
    return;  // stays out of the world until its transform is usable (it is tried again then)
  }
  btTransform bodyPose = WorldPose(t);
  btTransform toBody = bodyPose.inverse();

  b.parts.clear();
  b.childColliders = false;
  for (ColliderRec* s : b.solids) {
    if (!BuildShape(*s, true, retiredShapes_, hulls_)) continue;
    const Transform& ct = s->collider->transform();
    s->inTransform = toBody * WorldPose(ct) * s->offset;
    s->stamp = Transform::latestChangeStamp();
    if (&ct != &t) b.childColliders = true;
    b.parts.push_back(s);
  }
  for (ColliderRec* s : b.triggers)
    if (&s->collider->transform() != &t) b.childColliders = true;

  if (b.compound) retiredShapes_.push_back(std::move(b.compound));
  btCollisionShape* shape = nullptr;
  float sweptRadius = 0;
  if (b.parts.empty()) {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
    b.com = btTransform::getIdentity();
    b.unitInertia = {1, 1, 1};
  } else if (b.parts.size() == 1 && IsIdentity(b.parts[0]->inTransform)) {
    shape = b.parts[0]->shape.get();
    b.com = btTransform::getIdentity();
    shape->calculateLocalInertia(1, b.unitInertia);
    if (shape->isConvex()) sweptRadius = b.parts[0]->sweptRadius;
  } else {
    // Centre of mass and principal axes of the parts at uniform density, then the parts
    // placed around that frame.
    btCompoundShape layout(false, int(b.parts.size()));
    std::vector<btScalar> masses;
    float total = 0;
    for (ColliderRec* s : b.parts) total += s->volume;
    for (ColliderRec* s : b.parts) {
      layout.addChildShape(s->inTransform, s->shape.get());
      masses.push_back(total > 0 ? s->volume / total : 1.0f / float(b.parts.size()));
    }
    btTransform principal;
    btVector3 inertia;
    layout.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    b.com = principal;
    b.unitInertia = inertia;
    auto compound = std::make_unique<btCompoundShape>(b.parts.size() > 8, int(b.parts.size()));
    btTransform fromCom = principal.inverse();
    for (ColliderRec* s : b.parts) compound->addChildShape(fromCom * s->inTransform, s->shape.get());
    shape = compound.get();
    b.compound = std::move(compound);
  }
  for (int axis = 0; axis < 3; ++axis)
    if (!(b.unitInertia[axis] > 1e-8f)) b.unitInertia[axis] = 1e-8f;
  b.comInverse = b.com.inverse();
  b.sweptRadius = sweptRadius;

  float mass = rb.mass();
  btVector3 inertia = b.unitInertia * mass;
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_linearSleepingThreshold = settings.sleepLinearSpeed;
    info.m_angularSleepingThreshold = settings.sleepAngularSpeed;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  } else {
    b.body->setCollisionShape(shape);
  }
  btRigidBody& body = *b.body;
  body.setUserPointer(&b);
  body.setUserIndex(kOwnerBody);
  btTransform pose = bodyPose * b.com;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  b.scale = t.lossyScale();
  b.layer = rb.gameObject().layer();
  float friction = 0, bounce = 0;
  for (ColliderRec* s : b.parts) {
    friction += s->collider->friction();
    bounce += s->collider->bounciness();
  }
  body.setFriction(b.parts.empty() ? 0.6f : friction / float(b.parts.size()));
  body.setRestitution(b.parts.empty() ? 0.0f : bounce / float(b.parts.size()));
  ApplyBodySettings(b);
  world_->addRigidBody(&body, int(1u << b.layer), int(~ignoreMatrix_[b.layer]));
  b.inWorld = true;
  body.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBt(gravity_) : btVector3(0, 0, 0));
  body.activate(true);
  b.shapeDirty = false;
  b.stamp = Transform::latestChangeStamp();
  if (!b.kinematic && (b.pendingForce.sqrMagnitude() > 0 || b.pendingTorque.sqrMagnitude() > 0)) {
    body.applyCentralForce(ToBt(b.pendingForce));
    btVector3 torque = ToBt(b.pendingTorque);
    if (b.pendingTorqueIsAcceleration) torque = body.getInvInertiaTensorWorld().inverse() * torque;
    body.applyTorque(torque);
  }
  b.pendingForce = b.pendingTorque = Vector3::zero();

  for (ColliderRec* s : b.triggers) {
    if (!BuildShape(*s, true, retiredShapes_, hulls_)) continue;
    s->inTransform = toBody * WorldPose(s->collider->transform()) * s->offset;
    s->inBody = b.comInverse * s->inTransform;
    BuildOwnObject(*s);
    PlaceOwnObject(*s);
  }
  // Its joints were dropped with the body; they are rebuilt after every body is in place.
}

// Kinematic flag, mass, gravity, frozen axes and continuous collision from the component.
void WorldImpl::ApplyBodySettings(BodyRec& b) {
  if (!b.body) return;
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  if (b.frozen) {  // the mass set below makes it a moving body again
    b.frozen = false;
    --frozenCount_;
    supportChanged_ = true;
  }
  b.kinematic = rb.isKinematic();
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(flags);
    body.setMassProps(rb.mass(), b.unitInertia * rb.mass());
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (b.inWorld) body.setGravity(rb.useGravity() && !b.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  RigidbodyConstraints c = rb.constraints();
  using RC = RigidbodyConstraints;
  btVector3 linear(HasAny(c, RC::FreezePositionX) ? 0 : 1, HasAny(c, RC::FreezePositionY) ? 0 : 1,
                   HasAny(c, RC::FreezePositionZ) ? 0 : 1);
  btVector3 angular(HasAny(c, RC::FreezeRotationX) ? 0 : 1, HasAny(c, RC::FreezeRotationY) ? 0 : 1,
                    HasAny(c, RC::FreezeRotationZ) ? 0 : 1);
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
  // Swept once a step would carry the body more than half its inner radius: that catches
  // tunnelling, and lands fast bodies on the surface instead of deep in it.
  bool sweep = rb.collisionDetectionMode() == CollisionDetectionMode::Continuous && !b.kinematic && b.sweptRadius > 0;
  body.setCcdMotionThreshold(sweep ? 0.5f * b.sweptRadius : 0);
  body.setCcdSweptSphereRadius(sweep ? b.sweptRadius : 0);
  body.setDamping(0, 0);  // drag is applied by the engine before each step (exact for any dt)
  body.updateInertiaTensor();
}

void WorldImpl::TeleportBody(BodyRec& b, bool keepKinematicVelocity) {
  if (!b.body) return;
  if (!UsablePose(b.rigidbody->transform())) {
    b.stamp = Transform::latestChangeStamp();
    return;
  }
  btTransform pose = WorldPose(b.rigidbody->transform()) * b.com;
  b.body->setWorldTransform(pose);
  if (!keepKinematicVelocity) b.body->setInterpolationWorldTransform(pose);
  Wake(b);
  if (b.inWorld) world_->updateSingleAabb(b.body.get());
  for (ColliderRec* t : b.triggers) {
    if (t->object) t->object->forceActivationState(ACTIVE_TAG);
    PlaceOwnObject(*t);
  }
  b.stamp = Transform::latestChangeStamp();
}

// Transforms that game code moved since the last sync: a changed scale or a moved child
// collider rebuilds the body's shape, anything else teleports it.
void WorldImpl::SyncMoved() {
  // Layers have no stamps, so the loop runs every step; it costs a few reads per body.
  std::uint64_t latest = Transform::latestChangeStamp();
  const bool anyMoved = latest != syncedStamp_;
  for (auto& up : bodies_) {
    BodyRec& b = *up;
    if (b.queued) continue;
    const Transform& t = b.rigidbody->transform();
    if (!b.inWorld) {  // left out for an unusable pose: try again once the transform moves
      if (anyMoved && ChainStamp(t) > b.stamp) BodyShapeChanged(b);
      continue;
    }
    if (b.rigidbody->gameObject().layer() != b.layer) {
      BodyShapeChanged(b);
      continue;
    }
    if (!anyMoved) continue;
    bool moved = ChainStamp(t) > b.stamp;
    bool partMoved = false;
    if (b.childColliders) {
      for (ColliderRec* s : b.solids) partMoved = partMoved || ChainStamp(s->collider->transform(), &t) > b.stamp;
      for (ColliderRec* s : b.triggers) partMoved = partMoved || ChainStamp(s->collider->transform(), &t) > b.stamp;
    }
    if (!moved && !partMoved) continue;
    if (partMoved || !(t.lossyScale() == b.scale))
      BodyShapeChanged(b);
    else
      TeleportBody(b, false);
  }
  for (ColliderRec* c : statics_) {
    if (!c->inWorld) continue;
    const Transform& t = c->collider->transform();
    bool layerChanged = c->collider->gameObject().layer() != c->layer;
    if (!layerChanged && (!anyMoved || ChainStamp(t) <= c->stamp)) continue;
    RemoveOwnObject(*c);
    if (layerChanged || !(c->collider->transform().lossyScale() == c->scale)) {
      if (!BuildShape(*c, false, retiredShapes_, hulls_)) continue;
      BuildOwnObject(*c);
    }
    PlaceOwnObject(*c);
  }
  syncedStamp_ = latest;
}

// Drag, v ← v / (1 + drag·dt), and the spin cap, where Bullet would apply its own damping:
// before the solver, so that joined bodies still leave the step consistent.
static void ApplyDrag(const BodyRec& b, btRigidBody& body, float dt) {
  float drag = b.rigidbody->drag(), angularDrag = b.rigidbody->angularDrag();
  if (drag > 0) body.setLinearVelocity(body.getLinearVelocity() / (1 + drag * dt));
  btVector3 spin = body.getAngularVelocity();
  if (angularDrag > 0) spin /= 1 + angularDrag * dt;
  float maxSpin = b.rigidbody->maxAngularVelocity();
  if (spin.length2() > maxSpin * maxSpin) spin *= maxSpin / spin.length();
  body.setAngularVelocity(spin);
}

// Just before Bullet's solver: drag, the velocities collision moments report, and the error
// reduction of deep contacts.
void WorldImpl::BeforeSolve(btRigidBody** bodies, int count) {
  for (int i = 0; i < count; ++i) {
    btRigidBody* body = bodies[i];
    if (!body->isActive() || body->getUserIndex() != kOwnerBody) continue;
    auto* b = static_cast<BodyRec*>(body->getUserPointer());
    if (!b->kinematic) ApplyDrag(*b, *body, lastDt);
    b->preStep = stepIndex;
    b->preLinear = body->getLinearVelocity();
    b->preAngular = body->getAngularVelocity();
    b->preCom = body->getCenterOfMassPosition();
  }
  // Contacts push apart at erp * depth / dt; deeper than maxDepth, a point's own smaller erp
  // keeps that speed at maxDepenetrationVelocity (the depth itself stays true for events).
  const float maxSpeedStep = settings.maxDepenetrationVelocity * lastDt;
  const float maxDepth = maxSpeedStep / settings.contactErp;
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.m_distance1 < -maxDepth) {
        pt.m_contactPointFlags |= BT_CONTACT_FLAG_HAS_CONTACT_ERP;
        pt.m_contactERP = maxSpeedStep / -pt.m_distance1;
      } else {
        pt.m_contactPointFlags &= ~BT_CONTACT_FLAG_HAS_CONTACT_ERP;
      }
    }
  }
}

// Just after Bullet's solver, before it moves the bodies: the speed caps.
void WorldImpl::AfterSolve(btRigidBody** bodies, int count) {
  for (int i = 0; i < count; ++i) {
    btRigidBody* body = bodies[i];
    if (!body->isActive() || body->getUserIndex() != kOwnerBody) continue;
    const float cap = static_cast<BodyRec*>(body->getUserPointer())->rigidbody->maxLinearVelocity();
    const btVector3 velocity = body->getLinearVelocity();
    if (!(velocity.length2() > cap * cap)) continue;
    body->setLinearVelocity(velocity * (cap / velocity.length()));
    ++stats.speedsCapped;
  }
}

// Poses of awake dynamic bodies go to their transforms; triggers follow.
void WorldImpl::WriteBack() {
  std::uint64_t before = Transform::latestChangeStamp();
  awake_.clear();
  for (auto& up : bodies_) {
    BodyRec& b = *up;
    if (!b.inWorld) continue;
    btRigidBody& body = *b.body;
    if (!body.isActive()) {
      for (ColliderRec* t : b.triggers)
        if (t->object && t->object->isActive()) t->object->forceActivationState(ISLAND_SLEEPING);
      continue;
    }
    awake_.push_back(&b);
    b.awakeStep = stepIndex;
    if (b.kinematic) continue;
    btTransform pose = body.getWorldTransform() * b.comInverse;
    b.rigidbody->transform().SetPositionAndRotation(ToVec(pose.getOrigin()), ToQuat(pose.getRotation()));
    b.stamp = Transform::latestChangeStamp();
    for (ColliderRec* t : b.triggers) {
      if (!t->object) continue;
      if (!t->object->isActive()) t->object->forceActivationState(ACTIVE_TAG);
      PlaceOwnObject(*t);
    }
  }
  stats.awakeBodies = int(awake_.size());
  stats.bodies = int(bodies_.size());
  stats.staticColliders = int(statics_.size());
  // Nothing else runs between the sync and here, so only our own writes moved transforms.
  if (before == syncedStamp_) syncedStamp_ = Transform::latestChangeStamp();
}

void WorldImpl::FreeGraveyard() {
  deadColliders_.clear();
  deadBodies_.clear();
  deadJoints_.clear();
  retiredShapes_.clear();
}

}  // namespace rubble::physics_detail
