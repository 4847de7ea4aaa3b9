// Freezing: still bodies are held as static bodies, and woken by what can move them.
//
// Bullet sleeps a whole island at once, and an island spans everything joined or touching, so
// after the first hit a jointed building is one island that never sleeps again while anything
// in it moves. A frozen body is taken out of that: its mass is set to 0 for the solver (Bullet
// then treats it as static), so joints and contacts to it are solved against a fixed body and
// the awake islands stay as small as the motion. What a frozen body carries cannot change its
// load, so the wake rules are what keeps this honest:
//   - struck: an awake body meets it faster than wakeContactSpeed, or overlaps it deeper than
//     wakeContactDepth (a blast sphere switched on, a body placed inside) — checked after
//     Bullet's collision pass and before its islands, so the body (and all that is jointed
//     to it) takes part in that step;
//   - loaded: a joint from an awake body pulls on it with more than wakeJointLoad of a break
//     limit (the load it would share is coming its way);
//   - unsupported: it is no longer tied to the ground through intact joints and supporting
//     contacts (a union-find over both, run after anything was removed, ended or woke; a
//     joint to a failing body ties nothing: one awake that lost a joint and moves, or lost it
//     within freshDamageTime); a body frozen with its bounds resting on a static collider
//     counts as tied to the ground, since a building placed asleep has no contacts to tell it
//     (Bullet tests no pair of sleeping bodies, and blocks stand on hairline gaps): without
//     that, the first freeze found every block of a placed building hanging and woke the
//     whole building at once;
//   - touched by game code: forces, velocities, teleports, settings (Rigidbody wakes it);
//   - one piece: a body joined to it by a joint that can never break woke.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace rubble::physics_detail {

void WorldImpl::Freeze(BodyRec& b) {
  btRigidBody& body = *b.body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setMassProps(0, btVector3(0, 0, 0));  // also marks it static for Bullet's islands
  body.updateInertiaTensor();
  body.forceActivationState(ISLAND_SLEEPING);
  b.restsOnGround = RestsOnGround(b);
  b.frozen = true;
  ++frozenCount_;
  supportChanged_ = true;
}

void WorldImpl::Wake(BodyRec& b) {
  if (!b.body) return;
  const bool wasFrozen = b.frozen;
  if (wasFrozen) ApplyBodySettings(b);  // its mass, inertia, gravity and axes again; clears `frozen`
  b.body->activate(true);
  if (!wasFrozen) return;
  supportChanged_ = true;  // what hangs on it may hang on a failing body now
  // A joint that can never break makes its bodies one piece (a hinge, a ragdoll's limbs): the
  // piece wakes whole, or its frozen half would hold the other still against any push.
  for (JointRec* j : b.joints) {
    if (std::isfinite(j->joint->breakForce()) && std::isfinite(j->joint->breakTorque())) continue;
    BodyRec* other = j->a == &b ? j->b : j->a;
    if (other && other->frozen) Wake(*other);
  }
}

namespace {

// Collects whether the bounds of any ground (a static collider or a kinematic body; not a frozen
// body, which Bullet also marks static) reach up to the bottom of a body's bounds.
struct GroundBelow final : btBroadphaseAabbCallback {
  GroundBelow(const WorldImpl& world, const btCollisionObject* self, btScalar bottom)
      : world(world), self(self), bottom(bottom) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self || !object->hasContactResponse()) return true;
    const BodyRec* owner = world.OwnerBody(object);
    if (owner ? !owner->kinematic : !object->isStaticObject()) return true;
    // Its top within reach of our bottom: beneath us, not beside us.
    if (proxy->m_aabbMax.y() <= bottom + kRestReach) found = true;
    return !found;
  }
  static constexpr btScalar kRestReach = btScalar(0.1);
  const WorldImpl& world;
  const btCollisionObject* self;
  btScalar bottom;
  bool found = false;
};

int Find(std::vector<int>& parent, int i) {
  while (parent[size_t(i)] != i) {
    parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    i = parent[size_t(i)];
  }
  return i;
}

void Unite(std::vector<int>& parent, int a, int b) {
  a = Find(parent, a), b = Find(parent, b);
  if (a != b) parent[size_t(std::max(a, b))] = std::min(a, b);
}

}  // namespace

// How far below a body's bounds ground still counts as under it (blocks stand on hairline gaps).
constexpr btScalar kRestGap = btScalar(0.02);

bool WorldImpl::RestsOnGround(const BodyRec& b) const {
  if (!b.body->getBroadphaseHandle()) return false;
  // From the body's pose, not its broadphase entry: Bullet updates the entries of awake
  // bodies only, and those of a building placed asleep were found empty of any neighbour.
  btVector3 lower, upper;
  b.body->getCollisionShape()->getAabb(b.body->getWorldTransform(), lower, upper);
  const btVector3 gap(kRestGap, kRestGap, kRestGap);
  GroundBelow below(*this, b.body.get(), lower.y() - kRestGap);
  broadphase_->aabbTest(lower - gap, upper + gap, below);
  return below.found;
}

// After the step: bodies that stayed below both sleep speeds for freezeTime, and bodies
// Bullet put to sleep with their island, are frozen. Awake bodies joined by intact joints
// freeze together, once every one of them is still: a body frozen alone while a body joined
// to it still moved would stop that body, and all that moves with it, within one step, and
// the joint between them would take the whole of that momentum. A woken tower whose lower
// storeys froze while the upper ones still swayed tore its joints there, and heaps went on
// tearing joints 20 s after a collapse (the skyscraper's toppling quake: 63 joints over its
// last 20 s, 14 with joined bodies freezing together; 28 since fresh damage is tested with
// the weight above it, which wakes more of the heap; 28 too with blocks seven times as heavy).
void WorldImpl::FreezeStill() {
  if (!settings.freezeStillBodies) return;
  GroupAwakeByJoints();
  for (BodyRec* b : awake_) {
    if (b->freezeSlot < 0) continue;
    const FreezeGroup& group = freezeGroups_[size_t(Find(freezeParent_, b->freezeSlot))];
    b->freezeSlot = -1;
    if (group.still || (group.slow && group.stillFor >= settings.slowGroupFreezeTime)) Freeze(*b);
  }
  FreezeSleeping();
}

// Bullet sleeps a whole island at once, joined bodies with it; game code puts a building just
// placed to sleep. Frozen, they are in the support sweep, which wakes what hangs on nothing (a
// block a player left in the air fell only once something else in the world moved). A step in
// which everything sleeps looks only when game code put a body to sleep since.
void WorldImpl::FreezeSleeping() {
  putToSleep_ = false;
  if (!settings.freezeStillBodies) return;
  for (auto& up : bodies_) {
    BodyRec& b = *up;
    if (b.inWorld && !b.frozen && !b.kinematic && b.body->getActivationState() == ISLAND_SLEEPING) Freeze(b);
  }
}

// Gives every awake dynamic body a slot (freezeSlot), unites the slots of bodies joined by an
// intact joint, and sums up each group at its root slot in freezeGroups_.
void WorldImpl::GroupAwakeByJoints() {
  std::vector<int>& parent = freezeParent_;
  parent.clear();
  freezeGroups_.clear();
  const btScalar slowLinear = settings.slowGroupSpeedFactor * settings.sleepLinearSpeed;
  const btScalar slowAngular = settings.slowGroupSpeedFactor * settings.sleepAngularSpeed;
  for (BodyRec* b : awake_) {  // in the world and active after this step's solve (WriteBack)
    if (b->frozen || b->kinematic) continue;
    const btRigidBody& body = *b->body;
    b->freezeSlot = int(parent.size());
    parent.push_back(b->freezeSlot);
    FreezeGroup group;
    group.stillFor = body.getDeactivationTime();
    group.still = group.stillFor >= settings.freezeTime;
    group.slow = body.getLinearVelocity().length() < slowLinear && body.getAngularVelocity().length() < slowAngular;
    freezeGroups_.push_back(group);
  }
  for (BodyRec* b : awake_)
    if (b->freezeSlot >= 0)
      for (const JointRec* j : b->joints) {
        const BodyRec* other = j->a == b ? j->b : j->a;
        if (j->constraint && other && other->freezeSlot >= 0) Unite(parent, b->freezeSlot, other->freezeSlot);
      }
  for (size_t i = 0; i < parent.size(); ++i) {
    const size_t root = size_t(Find(parent, int(i)));
    if (root == i) continue;
    FreezeGroup& group = freezeGroups_[root];
    const FreezeGroup& member = freezeGroups_[i];
    group.still = group.still && member.still;
    group.slow = group.slow && member.slow;
    group.stillFor = std::max(group.stillFor, member.stillFor);
  }
}

void WorldImpl::WakeStruckFrozen() {
  if (frozenCount_ == 0) return;
  const float speed2 = settings.wakeContactSpeed * settings.wakeContactSpeed;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* o[2] = {m->getBody0(), m->getBody1()};
    if (!o[0]->hasContactResponse() || !o[1]->hasContactResponse()) continue;
    for (int side = 0; side < 2; ++side) {
      BodyRec* frozen = OwnerBody(o[side]);
      if (!frozen || !frozen->frozen || o[side]->getUserIndex() != kOwnerBody) continue;
      const btCollisionObject* other = o[1 - side];
      if (!other->isActive()) continue;
      const btRigidBody* mover = btRigidBody::upcast(other);
      bool struck = false;
      for (int p = 0; p < m->getNumContacts() && !struck; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        if (pt.getDistance() < -settings.wakeContactDepth) struck = true;
        if (!mover) continue;
        const btVector3& at = side == 0 ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
        if (mover->getVelocityInLocalPoint(at - mover->getCenterOfMassPosition()).length2() > speed2) struck = true;
      }
      if (struck) WakeJoinedPiece(*frozen);
    }
  }
}

// The struck body and everything joined to it through intact joints wake together. Left
// frozen, its neighbours would pin it against the blow as fixed bodies for this step,
// squeezing it between the striker and a wall that cannot give: the solver then flings it
// (measured: blocks thrown hundreds of units by the earthquake plate) or tears joints a real
// wall would carry. The piece freezes again, body by body, once it is still.
void WorldImpl::WakeJoinedPiece(BodyRec& struck) {
  std::vector<BodyRec*>& ring = wakeQueue_;
  std::vector<BodyRec*> next;
  ring.assign(1, &struck);
  Wake(struck);
  for (int hop = 0; hop < settings.wakeJointHops && !ring.empty(); ++hop) {
    next.clear();
    for (BodyRec* b : ring)
      for (JointRec* j : b->joints) {
        BodyRec* other = j->a == b ? j->b : j->a;
        if (!other || !other->frozen) continue;
        Wake(*other);
        next.push_back(other);
      }
    ring.swap(next);
  }
}

void WorldImpl::PutToSleep(BodyRec& b) {
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->forceActivationState(ISLAND_SLEEPING);
  putToSleep_ = true;
}

void WorldImpl::WakeLoadedJoint(JointRec& j, float force, float torque) {
  if (frozenCount_ == 0) return;
  const Joint& joint = *j.joint;
  const float share = settings.wakeJointLoad;
  if (!(force > share * joint.breakForce() || torque > share * joint.breakTorque())) return;
  for (BodyRec* side : {j.a, j.b})
    if (side && side->frozen) Wake(*side);
}

// Slot 0 is the ground: static colliders, kinematic bodies and joints to the world. A frozen
// body that no chain of intact joints and supporting contacts ties to it is hanging in the
// air on nothing, and is woken to fall.
void WorldImpl::WakeUnsupported() {
  if (!supportChanged_) return;
  supportChanged_ = false;
  if (frozenCount_ == 0) return;
  if (groundRemoved_) {  // what a frozen body rested on may be gone
    groundRemoved_ = false;
    for (auto& b : bodies_)
      if (b->frozen) b->restsOnGround = RestsOnGround(*b);
  }
  // A joint passes support on unless one of its bodies is failing: it is awake and lost a
  // joint, and either moves (faster than the sleep speeds) or lost it within freshDamageTime.
  // A frozen body loads nothing, so one whose every jointed way down runs through failing
  // bodies would hang on them for good (a skyscraper's upper storeys stood over the hole a
  // ball had cut, on two broken stumps); it wakes, and its weight comes onto them. Counting
  // a stump that holds still as failing while its damage is fresh tests it with that weight:
  // with motion alone, 2 of 5 cut skyscrapers stood on stumps that stopped before a sweep saw
  // them move. Later only motion counts, or a heap would keep waking what rests on it. Bodies
  // that move but are whole pass support on: a building shaken on the earthquake's plate keeps
  // its upper storeys frozen until a strike, a load or a tear reaches them.
  const btScalar slowLinear = settings.sleepLinearSpeed, slowAngular = settings.sleepAngularSpeed;
  const auto doubtSteps = std::uint64_t(std::max(0.0f, settings.freshDamageTime) / std::max(lastDt, 1e-4f));
  auto failing = [&](const BodyRec& b) {
    if (b.kinematic || b.frozen || !b.jointLost || !b.body->isActive()) return false;
    if (stepIndex - b.jointLostStep <= doubtSteps) return true;
    return b.body->getLinearVelocity().length() >= slowLinear || b.body->getAngularVelocity().length() >= slowAngular;
  };
  std::vector<int>& parent = supportParent_;
  parent.resize(bodies_.size() + 1);
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<char> fails(bodies_.size() + 1, 0);  // by slot, each body judged once
  constexpr int kGround = 0;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyRec& b = *bodies_[i];
    b.supportIndex = int(i) + 1;
    if (b.inWorld && (b.kinematic || (b.frozen && b.restsOnGround))) Unite(parent, b.supportIndex, kGround);
    fails[size_t(b.supportIndex)] = b.inWorld && failing(b);
  }
  auto slot = [](const BodyRec* b) { return b ? b->supportIndex : kGround; };
  for (auto& j : joints_) {
    if (!j->constraint || !j->a) continue;
    const int sa = slot(j->a), sb = slot(j->b);
    if (!fails[size_t(sa)] && !fails[size_t(sb)]) Unite(parent, sa, sb);
  }
  for (const PairRec& p : pairs_) {
    if (p.trigger || !p.supports || p.a->dead || p.b->dead) continue;
    if (!p.a->body && !p.b->body) continue;
    if ((p.a->body && p.a->body->dead) || (p.b->body && p.b->body->dead)) continue;
    Unite(parent, slot(p.a->body), slot(p.b->body));
  }
  std::vector<BodyRec*> hanging;
  for (auto& b : bodies_)
    if (b->frozen && b->inWorld && Find(parent, b->supportIndex) != Find(parent, kGround)) hanging.push_back(b.get());
  for (BodyRec* b : hanging) Wake(*b);
}

int WorldImpl::FloatingSleepers() const {
  std::vector<const BodyRec*> touching;
  for (const PairRec& p : pairs_) {
    if (p.trigger) continue;
    touching.push_back(p.a->body);
    touching.push_back(p.b->body);
  }
  std::sort(touching.begin(), touching.end());
  int floating = 0;
  for (const auto& b : bodies_) {
    if (!b->inWorld || b->kinematic || b->body->isActive() || !b->joints.empty()) continue;
    if (!std::binary_search(touching.begin(), touching.end(), b.get())) ++floating;
  }
  return floating;
}

}  // namespace rubble::physics_detail
