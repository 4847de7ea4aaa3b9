#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace rubble {
namespace physics_detail {

std::uint64_t ChainStamp(const Transform& t, const Transform* stop) {
  std::uint64_t stamp = 0;
  for (const Transform* p = &t; p && p != stop; p = p->parent()) stamp = std::max(stamp, p->changeStamp());
  return stamp;
}

namespace {

// Pairs of materials use the mean friction and the mean restitution.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

}  // namespace

// Keeps pairs out of the broadphase that could never touch or report: the two sides of one
// body, ignored layer pairs, two static sides, and solid pairs without a dynamic body.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const WorldImpl& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    BodyRec* b0 = world_.OwnerBody(o0);
    BodyRec* b1 = world_.OwnerBody(o1);
    if (b0 == b1) return false;  // same body, or both static
    if (world_.LayersIgnored(world_.LayerOf(o0), world_.LayerOf(o1))) return false;
    bool solid = o0->hasContactResponse() && o1->hasContactResponse();
    if (solid && !world_.IsDynamic(o0) && !world_.IsDynamic(o1)) return false;
    return true;
  }

 private:
  const WorldImpl& world_;
};

// Bullet's world with two hooks around the solver: just before it, the bodies' velocities are
// kept (collision moments report the closing speed) and deep contacts get a smaller error
// reduction, so that overlapping bodies separate no faster than maxDepenetrationVelocity;
// just after it, speeds are capped (Rigidbody::maxLinearVelocity) before the bodies move.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(WorldImpl& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                btConstraintSolver* solver, btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

 protected:
  void solveConstraints(btContactSolverInfo& info) override {
    if (m_nonStaticRigidBodies.size() == 0) return btDiscreteDynamicsWorld::solveConstraints(info);
    owner_.BeforeSolve(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size());
    btDiscreteDynamicsWorld::solveConstraints(info);
    owner_.AfterSolve(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size());
  }
  void calculateSimulationIslands() override {
    owner_.WakeStruckFrozen();
    btDiscreteDynamicsWorld::calculateSimulationIslands();
  }

 private:
  WorldImpl& owner_;
};

btScalar JointWarmSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  UseVectorRows();  // the base puts its own rows back whenever the solver mode changes
  if ((info.m_solverMode & SOLVER_USE_WARMSTARTING) && factor_ > 0) WarmStart(constraints, numConstraints);
  ColourJoints();
  FindImpacts();
  return result;
}

void JointWarmSolver::WarmStart(btTypedConstraint** constraints, int numConstraints) {
  // The base laid out each constraint's rows one after another, in the order given.
  int row = 0;
  for (int i = 0; i < numConstraints; ++i) {
    const int count = m_tmpConstraintSizesPool[i].m_numConstraintRows;
    const WarmRows* kept = RowsOf(*constraints[i]);
    if (kept && kept->count == count) {
      for (int k = 0; k < count; ++k) {
        btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[row + k];
        btScalar impulse = kept->impulse[k] * factor_;
        impulse = btMax(c.m_lowerLimit, btMin(c.m_upperLimit, impulse));
        c.m_appliedImpulse = impulse;
        btSolverBody& a = m_tmpSolverBodyPool[c.m_solverBodyIdA];
        btSolverBody& b = m_tmpSolverBodyPool[c.m_solverBodyIdB];
        a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass(), c.m_angularComponentA, impulse);
        b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass(), c.m_angularComponentB, impulse);
      }
    }
    row += count;
  }
}

btScalar JointWarmSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                        const btContactSolverInfo& info) {
  const int rows = m_tmpSolverNonContactConstraintPool.size();
  for (int first = 0; first < rows;) {
    void* owner = m_tmpSolverNonContactConstraintPool[first].m_originalContactPoint;
    int end = first + 1;
    while (end < rows && m_tmpSolverNonContactConstraintPool[end].m_originalContactPoint == owner) ++end;
    if (WarmRows* kept = owner ? RowsOf(*static_cast<btTypedConstraint*>(owner)) : nullptr) {
      kept->count = end - first <= WarmRows::kMaxRows ? end - first : 0;  // too many rows: always cold
      for (int k = first; k < first + kept->count; ++k)
        kept->impulse[k - first] = m_tmpSolverNonContactConstraintPool[k].m_appliedImpulse;
    }
    first = end;
  }
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

WorldImpl::WorldImpl(const PhysicsSettings& s) : settings(s) {
  if (settings.solverIterations < 1) {
    Log::Warning("PhysicsWorld: solverIterations " + std::to_string(settings.solverIterations) + " raised to 1");
    settings.solverIterations = 1;
  }
  if (settings.contactIterations < 1 || settings.contactIterations > settings.solverIterations) {
    int fixed = std::clamp(settings.contactIterations, 1, settings.solverIterations);
    Log::Warning("PhysicsWorld: contactIterations " + std::to_string(settings.contactIterations) + " set to " +
                 std::to_string(fixed) + " (1..solverIterations)");
    settings.contactIterations = fixed;
  }
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<ApartPairDispatcher>(configuration_.get());
  if (settings.skipApartPairs) dispatcher_->setNearCallback(&SkipApartPairs);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  if (!(settings.jointWarmStart >= 0 && settings.jointWarmStart <= 1)) {
    Log::Warning("PhysicsWorld: jointWarmStart " + std::to_string(settings.jointWarmStart) + " must be within 0..1; using 0");
    settings.jointWarmStart = 0;
  }
  if (settings.solverThreads < 1 || settings.solverThreads > 2) {
    Log::Warning("PhysicsWorld: solverThreads " + std::to_string(settings.solverThreads) + " must be 1 or 2; using 1");
    settings.solverThreads = 1;
  }
  solver_ = std::make_unique<JointWarmSolver>(settings.jointWarmStart, settings.solverThreads,
                                              settings.impactContactSpeed);
  world_ = std::make_unique<DynamicsWorld>(*this, dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           configuration_.get());
  filter_ = std::make_unique<PairFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Sleeping objects keep their bounds: no need to recompute them every step.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBt(gravity_));
  btContactSolverInfo& info = world_->getSolverInfo();
  // Bullet runs max(joint override, m_numIterations) passes and solves contacts only in the
  // first m_numIterations of them; every joint asks for solverIterations (BuildJoint).
  info.m_numIterations = settings.contactIterations;
  info.m_erp2 = settings.contactErp;  // Bullet 3 corrects contacts with erp2
  info.m_erp = settings.jointErp;     // and joints with erp, unless a joint sets its own
  // Split impulses would separate deep overlaps without any velocity; the engine pushes them
  // apart with a capped speed instead (see BeforeSolve), which is how blasts shove blocks.
  info.m_splitImpulse = 0;
  gCalculateCombinedFrictionCallback = &MeanFriction;
  gCalculateCombinedRestitutionCallback = &MeanRestitution;
  // Process-wide in Bullet: the time a body must stay slow before it sleeps.
  gDeactivationTime = settings.sleepTime;
}

WorldImpl::~WorldImpl() {
  // Components normally leave first (the scene destroys systems after objects); whatever is
  // still registered is taken out of Bullet before the world goes.
  for (auto& j : joints_) DropConstraint(*j);
  for (auto& b : bodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  for (auto& c : colliders_)
    if (c->inWorld) world_->removeCollisionObject(c->object.get());
  for (auto& c : deadColliders_)
    if (c->inWorld) world_->removeCollisionObject(c->object.get());
  for (auto& b : deadBodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  for (auto& c : colliders_) *c->collider->rec_ = nullptr;
  for (auto& b : bodies_) *b->rigidbody->rec_ = nullptr;
  for (auto& j : joints_) *j->joint->rec_ = nullptr;
}

void WorldImpl::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  // Bullet updates only awake bodies; sleeping ones must fall the new way when they wake.
  for (auto& b : bodies_)
    if (b->body && b->rigidbody->useGravity()) b->body->setGravity(ToBt(gravity));
}

void WorldImpl::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Physics::IgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
               " must be within 0..31");
    return;
  }
  std::uint32_t bitA = 1u << a, bitB = 1u << b;
  bool was = LayersIgnored(a, b);
  if (ignore) {
    ignoreMatrix_[a] |= bitB;
    ignoreMatrix_[b] |= bitA;
  } else {
    ignoreMatrix_[a] &= ~bitB;
    ignoreMatrix_[b] &= ~bitA;
  }
  if (was == ignore) return;
  // The broadphase decided its pairs with the old matrix: put the objects on those layers in
  // again so their pairs are decided anew.
  for (auto& body : bodies_)
    if (body->inWorld && (body->layer == a || body->layer == b)) QueueBody(*body), body->shapeDirty = true;
  for (ColliderRec* c : statics_)
    if (c->inWorld && (c->layer == a || c->layer == b)) {
      RemoveOwnObject(*c);
      PlaceOwnObject(*c);
    }
}

bool WorldImpl::AnyAwake() const {
  for (auto& b : bodies_)
    if (b->inWorld && b->body->isActive()) return true;
  return false;
}

BodyRec* WorldImpl::OwnerBody(const btCollisionObject* object) const {
  if (object->getUserIndex() == kOwnerBody) return static_cast<BodyRec*>(object->getUserPointer());
  if (object->getUserIndex() == kOwnerCollider) return static_cast<ColliderRec*>(object->getUserPointer())->body;
  return nullptr;
}

int WorldImpl::LayerOf(const btCollisionObject* object) const {
  if (object->getUserIndex() == kOwnerBody) return static_cast<BodyRec*>(object->getUserPointer())->layer;
  if (object->getUserIndex() == kOwnerCollider) return static_cast<ColliderRec*>(object->getUserPointer())->layer;
  return 0;
}

bool WorldImpl::IsDynamic(const btCollisionObject* object) const {
  return object->getUserIndex() == kOwnerBody && !static_cast<BodyRec*>(object->getUserPointer())->kinematic;
}

void WorldImpl::Step(float dt) {
  auto start = std::chrono::steady_clock::now();
  if (!(dt > 0) || !std::isfinite(dt)) {
    Log::Error("PhysicsWorld::PhysicsStep: step length " + std::to_string(dt) + " is not a positive number");
    return;
  }
  if (delivering_) {
    Log::Error("PhysicsWorld::PhysicsStep: called from inside a physics moment; the step is skipped");
    return;
  }
  lastDt = dt;
  Flush();
  ++stepIndex;
  if (AnyAwake()) {
    // One step of exactly dt: no substeps and no interpolation (maxSubSteps 0 means "step
    // by timeStep once"). Forces gathered since the last step were added to the bodies
    // directly, so Bullet's clearing after the step is what makes them last one step.
    dispatcher_->skipped = 0;
    world_->stepSimulation(dt, 0, dt);
    stats.apartPairs = dispatcher_->skipped;
    WriteBack();
    GatherContacts();
    SweepPairs();
    CheckJoints();
    PruneNeighbours();
    FreezeStill();
  } else {
    // Everything sleeps: a Bullet step would change nothing (it wakes nothing by itself)
    // but still costs its broadphase and island passes, so it is left out.
    stats.awakeBodies = 0;
    stats.apartPairs = 0;
    ClearEvents();
    SweepPairs();
    if (putToSleep_) FreezeSleeping();
  }
  WakeUnsupported();
  FreeGraveyard();
  ++stats.steps;
  Deliver();
  stats.touchingPairs = int(pairs_.size());
  stats.lastStepMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace physics_detail

using physics_detail::WorldImpl;

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<WorldImpl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(const Scene& scene, const char* who) {
  auto* world = scene.GetSystem<PhysicsWorld>();
  if (!world)
    Log::Error(std::string(who) +
               ": the scene has no physics world; call scene.AddSystem<PhysicsWorld>() before adding physics components");
  return world;
}

void PhysicsWorld::PhysicsStep(float dt) { impl_->Step(dt); }
Vector3 PhysicsWorld::gravity() const { return impl_->gravity(); }
void PhysicsWorld::SetGravity(const Vector3& gravity) { impl_->SetGravity(gravity); }
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { impl_->IgnoreLayerCollision(a, b, ignore); }
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && impl_->LayersIgnored(a, b);
}
bool PhysicsWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
  return impl_->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
  return impl_->OverlapSphere(center, radius, mask, triggers);
}
void PhysicsWorld::SyncTransforms() { impl_->Flush(); }
void PhysicsWorld::StartAtRest(const std::vector<Rigidbody*>& bodies) {
  impl_->Flush();
  for (Rigidbody* body : bodies) body->Sleep();
}
int PhysicsWorld::FloatingSleepers() const { return impl_->FloatingSleepers(); }
const PhysicsWorld::Stats& PhysicsWorld::stats() const { return impl_->stats; }
const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

}  // namespace rubble
