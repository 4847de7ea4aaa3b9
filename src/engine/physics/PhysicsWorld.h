#pragma once
// The physics of one scene: a SceneSystem that owns the Bullet world.
//
//   PhysicsWorld& physics = scene.AddSystem<PhysicsWorld>();   // before any physics component
//
// Each fixed step (Scene calls PhysicsStep after every FixedUpdate), in this order:
//  1. colliders, bodies and joints enabled or changed since the last step are built, and
//     bodies and static colliders whose transforms game code moved are teleported there;
//  2. Bullet advances exactly one step of dt (no substeps, no interpolation), with the forces
//     gathered since the last step; drag and the spin cap are applied inside it, just before
//     the solver (where Bullet would damp), and frozen bodies that something strikes are woken
//     after its collision pass, before its islands. When every body sleeps the Bullet step is
//     left out: it would change nothing;
//  3. poses of awake dynamic bodies are written to their transforms;
//  4. contacts and trigger overlaps are compared with the previous step's, joints whose
//     force or torque passed their limits are removed, still bodies are frozen and frozen
//     bodies left loaded or unsupported are woken (PhysicsSettings, freezing);
//  5. only then the moments are delivered: OnTriggerEnter/Stay/Exit, then
//     OnCollisionEnter/Stay/Exit, then OnJointBreak. Each goes to the enabled components of
//     the collider's object and, for a collider on a child of its body, of the body's object.
// Stay moments come every step while the pair touches and one side is awake; a pair whose
// bodies are both asleep stays touching without moments.
//
// Cost: sleeping bodies and joints cost one check each per step; nothing is read back for
// them. Queries (Raycast, OverlapSphere) first bring pending changes into the world.
//
// Bullet is built single-threaded here; everything runs on the main thread, but for the joint
// rows of a large island (PhysicsSettings::solverThreads), which one worker thread shares.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneSystem.h"
#include "engine/physics/RaycastHit.h"

namespace rubble {

class Collider;
class Scene;
namespace physics_detail {
class WorldImpl;
}

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Solver and sleeping settings, fixed when the world is made. The defaults are the tuning the
// game's jointed buildings were measured with (bench/physics, tests/engine/physics).
struct PhysicsSettings {
  // Solver passes over contacts and joints each step. Bullet starts joints from zero impulse
  // every step (no warm start), so a tall stack of joints needs many passes to carry its
  // load; 30 keeps a 20-storey tower within 0.05 of its height (10 lets it sag ~0.18).
  int solverIterations = 30;
  // Passes over contacts (normal and friction rows) each step, at most solverIterations.
  // Contacts are warm-started from the last step's impulses, so they need far fewer passes
  // than joints; a collapse is mostly contacts between loose blocks and fragments, so this is
  // where most of its solver time goes.
  int contactIterations = 10;
  // A contact whose surfaces close faster than this (units per second) when a step begins is
  // an impact, and is solved in all solverIterations passes instead of contactIterations: a
  // landing piece is then stopped within the step, so its joints take the whole shock (a
  // building dropped a storey cracks instead of arriving whole over several steps). Resting
  // contacts close at about gravity times the step (0.2 at 50 steps a second) and stay cheap.
  float impactContactSpeed = 2.0f;
  // Share (0..1) of its last step's impulse each joint row starts the next step with. Bullet
  // starts joints cold; starting them warm is what lets contacts settle with 10 passes: with
  // 0 a 20-storey tower sags ~0.1 at 10 contact passes. Measured on the jointed towers of
  // tests/engine/physics and tests/content: 0.6 and 0.7 hold them; 0.5 lets the tower sag
  // past 0.05 and 0.85 overshoots loads enough to break joints of a ten-storey building.
  float jointWarmStart = 0.7f;
  // A body (and its whole island) sleeps after `sleepTime` seconds below both speeds.
  float sleepLinearSpeed = 0.25f;       // units per second
  float sleepAngularSpeed = 0.25f;      // radians per second
  float sleepTime = 1.0f;
  // Freezing (WorldFreezing.cpp): a body below both sleep speeds for `freezeTime` seconds, or
  // asleep with its island, is held as a static body until something can move it, so its
  // joints are solved against a fixed body and the islands around it split. It reads as
  // asleep. Awake bodies joined by intact joints freeze together, when all of them are still;
  // or, once one of them has been still for `slowGroupFreezeTime` seconds, when all of them
  // move slower than `slowGroupSpeedFactor` times the sleep speeds (a piece of a heap that
  // creeps on, or one member that jitters, does not keep the rest awake for good). It wakes,
  // within the same step, when an awake body meets it faster than `wakeContactSpeed` or
  // overlaps it deeper than `wakeContactDepth`; after a step, when a joint from an awake body
  // loads it past `wakeJointLoad` of a break limit, or when no chain of intact joints and
  // supporting contacts ties it to the ground any more (a joint to an awake body that lost a
  // joint and moves, or lost it within `freshDamageTime`, ties nothing); and whenever game
  // code moves, pushes or changes it.
  bool freezeStillBodies = true;
  float freezeTime = 0.5f;          // seconds
  float slowGroupFreezeTime = 10.0f;  // seconds
  float slowGroupSpeedFactor = 4.0f;  // at the default sleep speeds: 1 unit or radian a second
  float wakeContactSpeed = 1.0f;    // units per second, at the contact point
  float wakeContactDepth = 0.1f;    // units
  float wakeJointLoad = 0.5f;       // share of breakForce or breakTorque
  // For this long after it lost a joint, an awake body ties nothing in the support sweep even
  // while it holds still, so what stands frozen on it wakes and loads it: a stump just cut is
  // tested with the weight above it. One ball through the skyscraper's middle, five seeds:
  // the upper storeys came down in 3 with motion alone, in all 5 at 1 s (and at 2 s).
  float freshDamageTime = 1.0f;     // seconds
  // A struck body wakes what lies this many joints from it; what lies farther wakes by the
  // load and ground rules above. Weapons bench (skyscraper, ball, rocket, five charges, 2
  // cores), when this was chosen: at 3, 778 bodies awake at most and 515 joints torn; at 2,
  // 479 awake and 363 joints, for about 40 % less step time. Since joined bodies freeze
  // together: at 3, 780 awake, 564 joints, step mean 4.8 ms; at 2, 583, 513 and 3.2-3.5 ms.
  int wakeJointHops = 2;
  // Pruning (WorldPruning.cpp): two touching bodies that are not joined to each other but are
  // both held by intact fixed joints to one same third body are already kept in place by
  // those joints, so the contacts between them are left out (no narrow phase, no solver
  // rows). Both bodies collide with each other again, for good, as soon as either of them
  // loses any joint. Bodies joined directly never collide (Bullet leaves those pairs out).
  bool pruneJointedNeighbours = true;
  // Convex pairs whose bounds overlap but whose shapes are farther apart than contacts begin,
  // with no contact point kept, skip the narrow phase (WorldApartPairs.cpp): the same
  // simulation to the bit, for less work. Off runs Bullet's narrow phase on every pair.
  bool skipApartPairs = true;
  // Threads that solve the joints of one large island (JointWarmSolver, JointColours.cpp): 1,
  // in Bullet's order, or 2, colour by colour, each colour shared between the caller's thread
  // and one worker; the same result every run either way. Off by default: on 2 cores of a
  // machine whose every core was busy (load 30 on 15), the weapons bench ran slower with 2
  // (step mean 16.8 -> 25.7 ms, worst 37 -> 105 ms) since each colour waits for the slower
  // thread; measure with bench/weapons --solver-threads 2 on the machine in question.
  int solverThreads = 1;
  // A contact begins when its surfaces come within this distance (or push each other), and
  // lasts while Bullet keeps points for the pair.
  float contactOffset = 0.01f;
  // Overlapping bodies are pushed apart at most this fast (units per second).
  float maxDepenetrationVelocity = 10.0f;
  // Share of a contact's overlap, and of a joint's error, corrected per step; constraint force
  // mixing (softness) of joints. Joint ERP 0.6 with 30 passes: 0.04 of sag on a 20-storey
  // tower against 0.11 at 0.2; the settling peak of the joint loads stays about a third above
  // the static load either way.
  float contactErp = 0.2f;
  float jointErp = 0.6f;
  float jointCfm = 0.0f;
};

class PhysicsWorld final : public SceneSystem {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of `scene`, or null (with a log line naming `who`) when it has none.
  static PhysicsWorld* Of(const Scene& scene, const char* who);

  void PhysicsStep(float dt) override;

  // Default (0, -9.81, 0). Applies to every body at once.
  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);
  // The layer collision matrix: colliders on ignored layer pairs neither touch nor report.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers (default true).
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);

  // Closest hit along the ray within maxDistance on the layers of `mask`; false when none.
  // A ray that starts inside a collider does not hit that collider.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
               QueryTriggerInteraction triggers);
  // Every collider on `mask` that truly overlaps the sphere (touching counts, nearby does
  // not), each once, in the broadphase's order.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                       QueryTriggerInteraction triggers);
  // Brings enabled or changed components and moved transforms into the world now.
  void SyncTransforms();
  // A building just placed starts at rest, as it was built: its bodies are brought into the
  // world and put to sleep (then frozen, so what hangs on nothing wakes and falls). Left to
  // settle, a tall building sank by the solver's give before it fell asleep, and heavy storeys
  // woken from their first step load joints never solved with their whole weight at once (a
  // player's copy of the skyscraper tore 2,481 of them that way). It wakes where struck.
  void StartAtRest(const std::vector<Rigidbody*>& bodies);

  // Bodies asleep that touch nothing and hang by no joint: in a sound world there are none
  // (benchmarks and tests count them).
  int FloatingSleepers() const;

  struct Stats {
    int bodies = 0;
    int awakeBodies = 0;
    int staticColliders = 0;
    int joints = 0;
    int touchingPairs = 0;
    int prunedPairs = 0;  // pairs of bodies whose contacts are left out now (pruning)
    int apartPairs = 0;   // pairs whose narrow phase the last step left out (skipApartPairs)
    std::uint64_t steps = 0;
    std::uint64_t jointsBroken = 0;
    std::uint64_t speedsCapped = 0;  // bodies slowed to their maxLinearVelocity, one a step each
    double lastStepMs = 0;  // wall time of the last PhysicsStep, moments included
  };
  const Stats& stats() const;
  const PhysicsSettings& settings() const;

  physics_detail::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace rubble
