#pragma once
// Bullet-side records behind the physics components and the world that owns them. Included
// only by the physics library's own sources: nothing outside src/engine/physics sees Bullet.
//
// Ownership: WorldImpl owns every record. Components point at their record through a
// NotCopied field. A record that is removed is taken out of the Bullet world at once but
// freed only after the next step's pair sweep, so events and pending lists never hold a
// dangling pointer; `dead` marks it meanwhile.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/PhysicsWorld.h"

class btEmptyShape;

namespace rubble {

class Collider;
class Component;
class GameObject;
class Joint;
class Rigidbody;
class Transform;

namespace physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Quaternion& q, const Vector3& p) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion ToQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The largest change stamp of `t` and its ancestors, stopping before `stop`.
std::uint64_t ChainStamp(const Transform& t, const Transform* stop = nullptr);

// btCollisionObject::getUserIndex() tells what getUserPointer() is.
enum OwnerKind : int { kOwnerBody = 1, kOwnerCollider = 2 };

struct BodyRec;
struct JointRec;

// A joint's solver impulses at the end of its last solved step, one per constraint row; its
// constraint points at it (user constraint type kTypeTag) so the solver finds it.
struct WarmRows {
  static constexpr int kTypeTag = 0x52574a31;
  static constexpr int kMaxRows = 8;
  int count = 0;  // 0: start cold
  float impulse[kMaxRows] = {};
};

struct ColliderRec {
  Collider* collider = nullptr;
  std::uint32_t serial = 0;
  BodyRec* body = nullptr;  // its body: as a solid part of the shape, or a trigger following it
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;    // storage of a static triangle mesh
  std::unique_ptr<btCollisionObject> object;    // own object: static colliders and all triggers
  btTransform inTransform = btTransform::getIdentity();  // shape pose in its body's transform frame
  btTransform inBody = btTransform::getIdentity();       // trigger on a body: pose in the body's frame
  btTransform offset = btTransform::getIdentity();       // own object: shape pose in the collider's frame
  float volume = 0;
  float sweptRadius = 0;  // radius of a sphere inside the shape, for continuous collision
  Vector3 scale = Vector3::one();  // lossy scale the shape was built at
  std::uint64_t stamp = 0;
  int layer = 0;
  bool trigger = false;
  bool pending = false;
  bool dead = false;
  bool inWorld = false;
};

// Convex hulls of meshes, kept by mesh and scale: the fragments of all block kinds share a few
// hundred meshes, and a blast that breaks many blocks at once built the same hulls again in
// one step. A hull is found again only while its mesh lives (a new mesh may reuse the address).
class HullCache {
 public:
  // The hull points of `mesh` at `scale` (fewer than 4: the mesh has no volume).
  const std::vector<btVector3>& Of(const MeshRef& mesh, const Vector3& scale, float shrink);

 private:
  struct Key {
    const Mesh* mesh;
    float x, y, z, shrink;
    bool operator<(const Key& o) const;
  };
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    std::vector<btVector3> points;
  };
  std::map<Key, Entry> hulls_;
};

class WorldImpl;

struct BodyRec {
  Rigidbody* rigidbody = nullptr;
  WorldImpl* world = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> empty;
  std::vector<ColliderRec*> solids;    // solid colliders attached to it
  std::vector<ColliderRec*> parts;     // those with a usable shape, in compound child order
  std::vector<ColliderRec*> triggers;
  std::vector<JointRec*> joints;
  btTransform com = btTransform::getIdentity();  // centre-of-mass frame in the transform frame
  btTransform comInverse = btTransform::getIdentity();
  float sweptRadius = 0;                         // 0: no continuous collision possible
  btVector3 unitInertia{1, 1, 1};                // inertia per unit mass
  Vector3 scale = Vector3::one();
  std::uint64_t stamp = 0;
  std::uint64_t preStep = 0;   // step whose pre-solve velocities are below
  std::uint64_t awakeStep = 0; // last step after which it was awake
  btVector3 preLinear{0, 0, 0};
  btVector3 preAngular{0, 0, 0};
  btVector3 preCom{0, 0, 0};
  Vector3 pendingForce;   // added before the Bullet body existed
  Vector3 pendingTorque;
  bool pendingTorqueIsAcceleration = false;
  int layer = 0;
  bool kinematic = false;
  bool shapeDirty = true;
  bool queued = false;
  bool dead = false;
  bool inWorld = false;
  bool childColliders = false;  // some solid sits on a child object
  bool frozen = false;          // held static while still (WorldFreezing.cpp)
  int supportIndex = 0;         // its slot in the support sweep
  int freezeSlot = -1;          // its slot in FreezeStill's grouping, while that runs
  bool restsOnGround = false;   // frozen with its bounds on a static collider (WorldFreezing.cpp)
  // Pruning (WorldPruning.cpp): a built joint of it was dropped since it came into the world
  // (broken, removed, changed or rebuilt); from then on none of its contacts is left out.
  bool jointLost = false;
  std::uint64_t jointLostStep = 0;  // the step in which it last lost a joint
  std::vector<BodyRec*> pruned;  // touching neighbours whose contacts with it are left out
};

struct JointRec {
  Joint* joint = nullptr;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;  // null: tied to the world
  std::unique_ptr<btTypedConstraint> constraint;
  btJointFeedback feedback;
  WarmRows warm;
  btVector3 pivotInA{0, 0, 0};  // pivot in A's centre-of-mass frame
  std::uint64_t checkedStep = 0;
  bool pending = true;
  bool dead = false;
  bool breaking = false;
};

// A touching pair of colliders, keyed by their serials (lower first).
struct PairRec {
  ColliderRec* a = nullptr;
  ColliderRec* b = nullptr;
  std::uint64_t lastSeen = 0;
  std::uint64_t key = 0;
  bool trigger = false;
  bool supports = false;  // some contact point's normal is nearer vertical than horizontal
};

enum class EventType { Enter, Stay, Exit };

struct PairEvent {
  EventType type;
  bool trigger;
  ColliderRec* a;
  ColliderRec* b;
  Vector3 relativeVelocity;  // a minus b
  Vector3 impulse;           // on a
  int firstContact = 0;
  int contactCount = 0;
};

// A box in the world: centre, axes (columns) and half extents along them.
struct OrientedBox {
  btVector3 centre;
  btMatrix3x3 axes;
  btVector3 half;
};
// Whether the two boxes are more than `gap` apart (false may also mean nearly so: the test
// errs towards "near" by a small amount for rounding).
bool BoxesApart(const OrientedBox& a, const OrientedBox& b, btScalar gap);
// Bullet's dispatcher, counting the pairs SkipApartPairs left out.
class ApartPairDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  int skipped = 0;  // since the caller last set it to 0
};
// Bullet's near callback, but for convex pairs with empty manifolds whose shapes' bounds
// boxes are farther apart than the contact breaking threshold, which it leaves untested: the
// same result to the bit (WorldApartPairs.cpp). `dispatcher` must be an ApartPairDispatcher.
void SkipApartPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// Current angle of a built hinge, in degrees (0 without a constraint).
float HingeAngleDegrees(const JointRec* rec);

// Bullet's constraint row steps (Generic: between two limits; LowerLimit: a contact's normal)
// in SSE2 arithmetic with the scalar reference's results to the bit (SolverRows.cpp); null
// where SSE2 is missing.
btSingleConstraintRowSolver VectorRowSolverGeneric();
btSingleConstraintRowSolver VectorRowSolverLowerLimit();

class DynamicsWorld;
class PairFilter;

// Bullet's sequential-impulse solver, with joints warm-started like contacts: each joint row
// begins the step at the impulse it ended the last step with (times a factor) instead of at
// zero. A loaded joint then starts near its answer, so a tall jointed stack holds its load
// with fewer passes. Rows are kept in the joint's record (WarmRows) and matched by position;
// a constraint whose row count changed (a hinge reaching its limit) starts cold, and
// constraints without a WarmRows are left as Bullet has them.
//
// With two threads the joint rows of a large island are solved by colour (JointColours.cpp):
// joints are coloured so that no two of one colour share a moving body, each colour is shared
// between the caller's thread and one worker, and the next colour begins when both are done.
// Rows of one colour touch disjoint bodies, so the result does not depend on how the threads
// interleave: it is the same every run. Contacts are solved after the joints of each pass, on
// the caller's thread.
class SolverWorker;
class JointWarmSolver final : public btSequentialImpulseConstraintSolver {
 public:
  // `factor`: share of last step's impulse a row starts with (PhysicsSettings::jointWarmStart).
  // `threads`: 1 or 2 (PhysicsSettings::solverThreads).
  // `impactSpeed`: closing speed from which a contact is an impact (PhysicsSettings::impactContactSpeed).
  JointWarmSolver(float factor, int threads, float impactSpeed);
  ~JointWarmSolver() override;
  static WarmRows* RowsOf(btTypedConstraint& c) {
    return c.getUserConstraintType() == WarmRows::kTypeTag ? static_cast<WarmRows*>(c.getUserConstraintPtr()) : nullptr;
  }
  // Joint rows an island needs before its joints are solved by colour on two threads.
  static constexpr int kMinColouredRows = 1500;

 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                int numConstraints, const btContactSolverInfo& info,
                                btIDebugDraw* debugDrawer) override;
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                         const btContactSolverInfo& info) override;

 private:
  friend class SolverWorker;
  // The rows of one joint: solved together, by one thread, in order.
  struct RowGroup {
    int first = 0;
    int rows = 0;
    int passes = 0;  // the joint's solver passes (its rows' iteration override)
  };
  void WarmStart(btTypedConstraint** constraints, int numConstraints);
  // Installs the SSE2 row solvers (SolverRows.cpp), which give Bullet's scalar results.
  void UseVectorRows();
  void ColourJoints();
  // Rows of groups order_[from..to) for this pass; the largest squared change of impulse.
  btScalar SolveGroups(int from, int to, int iteration);
  btScalar SolveColours(int iteration);
  // Impacts (SolverImpacts.cpp): contacts whose surfaces close faster than impactSpeed_ when
  // the step begins. They are solved in every pass, as joints are, not only in the first
  // contact passes, so a piece that lands hard is stopped within the step.
  void FindImpacts();
  btScalar SolveImpacts();

  btScalar factor_;
  btScalar impactSpeed_;
  std::vector<int> impactRows_;      // contact rows that are impacts
  std::vector<int> impactFriction_;  // friction rows of those contacts
  std::unique_ptr<SolverWorker> worker_;  // null with one thread
  bool coloured_ = false;                 // this island's joints are solved by colour
  std::vector<RowGroup> groups_;
  std::vector<int> order_;        // group indices, colour by colour
  std::vector<int> colourStart_;  // each colour's first entry in order_, and the end
  std::vector<int> colourSplit_;  // where the worker's share of each colour begins
  std::vector<std::uint64_t> bodyColours_;
};

class WorldImpl {
 public:
  explicit WorldImpl(const PhysicsSettings& settings);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // Called by the components.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyShapeChanged(BodyRec& body);
  void ApplyBodySettings(BodyRec& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void JointChanged(Joint& joint);
  // Pushes a transform pose to the body at once (teleport) and remembers it as synced.
  void TeleportBody(BodyRec& body, bool keepKinematicVelocity);
  // Wakes the body (and, through Bullet's islands, what it touches or is joined to).
  void Wake(BodyRec& body);
  // Stops the body and puts it to sleep (game code: a building just placed); it freezes after
  // the next step, awake or not, with what Bullet put to sleep (FreezeSleeping).
  void PutToSleep(BodyRec& body);
  // World pose of the body's transform as the body holds it.
  btTransform TransformPose(const BodyRec& body) const;

  void Flush();
  void Step(float dt);

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
               QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                       QueryTriggerInteraction triggers);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersIgnored(int a, int b) const { return (ignoreMatrix_[a & 31] >> (b & 31)) & 1u; }
  bool queriesHitTriggers = true;

  // Layer, owning body and dynamic flag of a Bullet object (for the pair filter).
  BodyRec* OwnerBody(const btCollisionObject* object) const;
  int LayerOf(const btCollisionObject* object) const;
  bool IsDynamic(const btCollisionObject* object) const;
  // The collider of a manifold point on `object` (child `index` of a compound, or the
  // child nearest to `point` when Bullet gave none).
  ColliderRec* ColliderAt(const btCollisionObject* object, int index, const btVector3& point) const;

  void BeforeSolve(btRigidBody** bodies, int count);
  void AfterSolve(btRigidBody** bodies, int count);
  // Just before Bullet builds its islands: frozen bodies that an awake body strikes or overlaps
  // deeply are woken, so they take part in this very step's solve.
  void WakeStruckFrozen();
  int FloatingSleepers() const;

  PhysicsSettings settings;
  PhysicsWorld::Stats stats;
  std::uint64_t stepIndex = 0;
  float lastDt = 0.02f;

 private:
  ColliderRec* ResolveOwner(ColliderRec& rec);
  void Detach(ColliderRec& rec);
  void ResolvePending();
  void RebuildBody(BodyRec& body);
  void BuildOwnObject(ColliderRec& rec);
  void PlaceOwnObject(ColliderRec& rec);
  void RemoveOwnObject(ColliderRec& rec);
  void QueueBody(BodyRec& body);
  void SyncMoved();
  void DropConstraint(JointRec& joint);
  void DropJointsOf(BodyRec& body);
  void ClearContacts(btCollisionObject& a, btCollisionObject& b);
  bool BuildJoint(JointRec& joint);
  void BuildPendingJoints();
  void WriteBack();
  void CheckJoints();
  void UpdateHingeBounce(JointRec& joint);
  static bool ConnectedBodyDestroyed(const Joint& joint);
  void DropJointOfDestroyedBody(JointRec& joint);
  bool AnyAwake() const;
  void ClearEvents();
  void GatherContacts();
  void SweepPairs();
  void Deliver();
  void DeliverPair(const PairEvent& event, bool sideA);
  void DeliverJointBreaks();
  void FreeGraveyard();
  // Freezing (WorldFreezing.cpp).
  void Freeze(BodyRec& body);
  bool RestsOnGround(const BodyRec& body) const;
  void FreezeStill();
  void GroupAwakeByJoints();
  void WakeUnsupported();
  void FreezeSleeping();
  void WakeLoadedJoint(JointRec& joint, float force, float torque);
  void WakeJoinedPiece(BodyRec& struck);
  // Pruning (WorldPruning.cpp).
  void PruneNeighbours();
  void LoseJoint(BodyRec& body);
  static bool ShareFixedNeighbour(const BodyRec& a, const BodyRec& b);
  void KillCollider(ColliderRec& rec);
  void KillBody(BodyRec& body);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<ApartPairDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<JointWarmSolver> solver_;
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;  // a DynamicsWorld (PhysicsWorld.cpp)

  std::vector<std::unique_ptr<ColliderRec>> colliders_;
  std::vector<std::unique_ptr<BodyRec>> bodies_;
  std::vector<std::unique_ptr<JointRec>> joints_;
  std::vector<ColliderRec*> statics_;  // own objects of colliders without a body
  std::vector<ColliderRec*> pendingColliders_;
  std::vector<BodyRec*> pendingBodies_;
  std::vector<BodyRec*> awake_;  // bodies awake after the last step (WriteBack)
  std::vector<JointRec*> pendingJoints_;
  std::vector<std::unique_ptr<ColliderRec>> deadColliders_;
  std::vector<std::unique_ptr<BodyRec>> deadBodies_;
  std::vector<std::unique_ptr<JointRec>> deadJoints_;
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
  HullCache hulls_;

  // Touching pairs, kept dense for the sweep every step; pairIndex_ finds one by its key.
  std::vector<PairRec> pairs_;
  PairTable pairIndex_;
  struct Seen {
    ColliderRec* a;
    ColliderRec* b;
    btVector3 pointSum;
    int points;
    int touching;  // points close enough to begin a contact
    Vector3 impulse;
    bool trigger;
    bool supports;
  };
  std::vector<Seen> seen_;
  PairTable seenIndex_;
  std::vector<ContactPoint> seenContacts_;
  std::vector<int> seenOwner_;  // index into seen_ of each entry of seenContacts_
  std::vector<int> seenFirst_;
  std::vector<int> seenCursor_;
  std::vector<PairEvent> triggerEvents_;
  std::vector<PairEvent> collisionEvents_;
  std::vector<ContactPoint> eventContacts_;
  struct BreakEvent {
    Joint* joint;
    float force;
  };
  std::vector<BreakEvent> breaks_;
  std::vector<Component*> receivers_;
  Collision collision_;

  Vector3 gravity_{0, -9.81f, 0};
  std::uint32_t ignoreMatrix_[32] = {};
  std::uint32_t nextSerial_ = 1;
  std::uint64_t syncedStamp_ = 0;
  bool delivering_ = false;
  int frozenCount_ = 0;
  // Joints, pairs or bodies went since the last support sweep: frozen bodies may hang free.
  bool supportChanged_ = false;
  bool putToSleep_ = false;  // game code put a body to sleep since the last FreezeSleeping
  bool groundRemoved_ = false;  // a static solid left the world: restsOnGround is stale
  std::vector<int> supportParent_;
  std::vector<int> freezeParent_;  // FreezeStill: awake bodies grouped by their joints
  // FreezeStill's grouping, by slot: still, slow, and the longest still time of the group.
  struct FreezeGroup {
    bool still = true;
    bool slow = true;
    float stillFor = 0;
  };
  std::vector<FreezeGroup> freezeGroups_;
  std::vector<BodyRec*> wakeQueue_;
  // A joint was built since the last pruning pass: every touching pair is looked at once,
  // not only the pairs that began (a building's blocks touch before their joints exist).
  bool pruneAll_ = false;
};

}  // namespace physics_detail
}  // namespace rubble
