// Figures of how damaged buildings behave, each scenario a headless game session on a manual
// clock (60 frames a second unless said), the process held to two cores:
//   groundFloorFallShare    office block (level 6), its ground-floor blocks destroyed at once:
//                           share of the other blocks that dropped more than a storey (3.5) or
//                           broke within 10 s (goal at least 0.8: a building without support falls)
//   quakeLargestPieceShare  apartment block (level 5) after a default earthquake: blocks of the
//                           largest piece still joined together over all its blocks (goal at most
//                           0.6: it cracks, it does not tip whole), the median over eight
//                           epicentres (one random seed each; seed 7 alone, the figure this bench
//                           gave first, as ...Seed7); also the worst, the joints torn (median),
//                           the plate's largest tilt and its tilt at the end (it rocks and
//                           comes back), the share of blocks thrown off the plate and how far
//                           the lowest block rose (lifted by the rocking, or by its piece
//                           tipping over), how far any block was thrown up over the roof, the
//                           ground's largest vertical acceleration under the building; the
//                           same for the small house (level 1) as quakeHouse...; and the joints
//                           torn at 30, 60 and 144 frames a second, most over fewest
//                           (quakeFrameRateSpread)
//   skyscraperQuake...      the skyscraper (level 9, about 1,000 blocks and 2,000 joints) under a
//                           default earthquake, 10 s from the press, for the same eight
//                           epicentres: joints torn (median; seed 7 alone as ...Seed7), awake
//                           bodies at most, and the step mean and worst over all eight runs
//                           (goals 12 ms and 25 ms), with the mean of the heaviest run
//                           (StepMeanHeaviestMs: an epicentre that topples the tower keeps
//                           most bodies awake to the end) and seed 7's own figures; each run's
//                           blocks broken, largest piece still joined and steps are printed
//   quakeAftermath...       the epicentre that topples the skyscraper (seed 2) watched for 40 s:
//                           the largest piece still joined at the end (LargestPieceShare), the
//                           fastest block or fragment from 10 s on (FastestRubble: rubble
//                           settling moves a few units a second; pieces wedged against the
//                           earthquake's base were once thrown at millions), the steps in which a
//                           speed cap acted, the bodies awake at the end, the joints torn over
//                           the last 20 s (LateJointsBroken) and the farthest any block or
//                           fragment crept over the last 10 s (CreepWorst): a settled heap
//                           neither tears nor creeps
//   floatingSleepers        bodies asleep that touch nothing and hang by no joint, summed after the
//                           weapons bench's run (level 9) and after each weapon on levels 5, 6, 9
//                           (goal 0)
//   c4ArrivalJointsBroken   three charges thrown at the walls of level 2, never set off (goal 0)
//   houseBall...            one ball at the small house (level 1), eight random seeds: joints
//                           torn, blocks broken, the largest piece still joined over all blocks
//                           (median and worst) and the share of blocks tipped past 45 degrees
//                           (one ball that shoves the house over whole reads as a large piece,
//                           most blocks tipped)
//   restJointsBroken        every built-in level woken whole and left alone for 10 s: joints torn
//                           under the buildings' own weight (goal 0)
//   towerCutFallenShare     one ball through the middle of the skyscraper, five seeds: the share
//                           of the upper storeys (blocks above 40) that came down more than a
//                           storey within 10 s, on average (a tower cut through falls)
//   dominoesFallenShare     a ball against the first domino of level 16: share down (goal 0.9)
//   frameRateSpread         one robot on level 6 at 30, 60 and 144 frames a second: joints torn,
//                           most over fewest (goal at most 1.3)
//   <scenario>StepMeanMs, <scenario>StepWorstMs   wall time of a physics step in each scenario
// Prints "name: value unit" lines and, last, one JSON object with the same figures.
//
// Run: build/bench/collapse/bench_collapse [--cores N] [--only SCENARIO]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "buildings/BuiltInLevels.h"
#include "content/SceneBuilder.h"
#include "content/WeaponTunables.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "game/PlaySession.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/GameData.h"
#include "records/RecordStorage.h"
#include "weapons/ContactObjects.h"
#include "weapons/GroundSpring.h"
#include "weapons/PoolGO.h"
#include "weapons/ShotController.h"
#include "../support/BenchSupport.h"

namespace {

using namespace rubble;

using bench::HoldToCores;
using StepTimer = bench::StepClock;

constexpr float kStorey = 3.5f;
constexpr float kQuakePlateHalf = tunables::kQuakePlateSize.x * 0.5f;

// One level played with one weapon.
class Session {
 public:
  Session(int level, const std::string& weapon, double frameSeconds = 1.0 / 60.0, std::uint64_t seed = 7)
      : clock(frameSeconds), scene(&clock) {
    GameData::data.reset();
    Time::SetTimeScale(1);
    Random::InitState(seed);
    scene.SetInputSource(&input);
    StepTimer& opener = scene.AddSystem<StepTimer>(true, nullptr);
    physics = &scene.AddSystem<PhysicsWorld>(SceneBuilder::GamePhysicsSettings());
    timer = &scene.AddSystem<StepTimer>(false, &opener);
    scene.AddSystem<AudioSystem>();
    play = bench::StartLevel(scene, saved.context, level, weapon);
  }
  ~Session() {
    play.reset();
    GameData::data.reset();
  }

  void Seconds(double seconds) {
    for (int i = int(std::lround(seconds / clock.FrameSeconds())); i > 0; --i) scene.RunFrame();
  }
  // Runs 3 s (the camera eases into its home pose meanwhile), then until every body is asleep
  // (at most 10 s), so that a shot meets the same building from the same place at any frame rate.
  void SettleAsleep() {
    Seconds(3);
    for (double t = 3; t < 10; t += 0.1) {
      Seconds(0.1);
      if (physics->stats().awakeBodies == 0) return;
    }
  }
  void Tap(Vector2 at) {
    input.Tap(Time::frameCount() + 1, at);
    Seconds(3 * clock.FrameSeconds());
  }
  std::vector<Vector2> Targets(int count) const { return bench::BrickTargets(*play, count); }
  std::vector<Ref<GameObject>> Bricks() const {
    std::vector<Ref<GameObject>> bricks;
    for (GameObject* b : scene.FindGameObjectsWithTag("brick"))
      if (b->activeInHierarchy() && b->GetComponent<Rigidbody>()) bricks.emplace_back(b);
    return bricks;
  }
  // Throws the current weapon the way a player would: a tap at the building (three for C4,
  // then the detonation button), or the button for the earthquake.
  void UseWeapon(const std::string& weapon) {
    if (weapon == "earthquake") {
      play->PressDetonation();
      return;
    }
    std::vector<Vector2> at = Targets(weapon == "c4" ? 3 : 1);
    for (Vector2 point : at) {
      Tap(point);
      Seconds(0.45);  // past the shot interval
    }
    if (weapon == "c4") {
      Seconds(0.5);
      play->PressDetonation();
    }
  }

  ManualClock clock;
  ScriptedInput input;
  Scene scene;
  bench::MemoryRecords saved;
  PhysicsWorld* physics = nullptr;
  StepTimer* timer = nullptr;
  std::unique_ptr<PlaySession> play;
};

struct Figure {
  std::string name;
  double value;
  const char* unit;
};

double Mean(const std::vector<double>& values) {
  return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}
double Worst(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

struct Report {
  std::vector<Figure> figures;
  void Add(std::string name, double value, const char* unit) { figures.push_back({std::move(name), value, unit}); }
  void Steps(const std::string& scenario, const std::vector<std::vector<double>>& runs) {
    std::vector<double> all;
    for (const auto& r : runs) all.insert(all.end(), r.begin(), r.end());
    Add(scenario + "StepMeanMs", Mean(all), "ms");
    Add(scenario + "StepWorstMs", Worst(all), "ms");
  }
};

// The office block loses its ground floor at once: how much of the rest comes down.
void GroundFloor(Report& report) {
  Session s(6, "Sphere");
  s.Seconds(2);
  std::vector<std::pair<Ref<GameObject>, float>> upper;
  for (const Ref<GameObject>& b : s.Bricks()) {
    const float y = b->transform().position().y;
    if (y < kStorey)
      s.scene.Destroy(*b);
    else
      upper.push_back({b, y});
  }
  s.Seconds(10);
  int fallen = 0;
  for (const auto& [block, y] : upper) fallen += !block || !block->activeInHierarchy() || y - block->transform().position().y > kStorey;
  report.Add("groundFloorFallShare", upper.empty() ? 0 : double(fallen) / double(upper.size()), "share");
  report.Steps("groundFloor", {s.timer->steps});
}

// Blocks of the largest piece still standing and held together by fixed joints, over all of
// `blocks` (broken and fallen ones count as pieces of none).
double LargestPieceShare(const std::vector<Ref<GameObject>>& blocks) {
  std::map<const GameObject*, int> index;
  for (const Ref<GameObject>& b : blocks)
    if (b && b->activeInHierarchy()) index.emplace(b.get(), int(index.size()));
  std::vector<int> parent(index.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int i) {
    while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
  };
  for (const auto& [object, i] : index)
    for (FixedJoint* joint : object->GetComponents<FixedJoint>()) {
      Rigidbody* other = joint->connectedBody();
      auto found = other ? index.find(&other->gameObject()) : index.end();
      if (found != index.end()) parent[size_t(find(i))] = find(found->second);
    }
  std::map<int, int> sizes;
  int largest = 0;
  for (const auto& [object, i] : index) largest = std::max(largest, ++sizes[find(i)]);
  return blocks.empty() ? 0 : double(largest) / double(blocks.size());
}

// One default earthquake under a level's building, watched frame by frame.
struct QuakeOutcome {
  double largestShare = 0;  // blocks of the largest piece still joined over all blocks
  int joints = 0;           // joints torn
  double tiltMax = 0;       // the plate's largest tilt during the quake, degrees
  double tiltEnd = 0;       // and its tilt 8 s after the press
  double offGround = 0;     // share of the blocks off the plate or fallen past it at the end
  double lowestRise = 0;    // how far the lowest block rose above its rest at most
  double overRoof = 0;      // how far any block rose over the roof (the highest block at rest)
  double liftAccel = 0;     // the ground's largest vertical acceleration under the building, in g,
                            //   between shocks (the springs' pull; a shock itself is a jump of speed)
};

// The vertical acceleration the plate's springs give its surface at `reach` from its centre.
double GroundLiftAccel(const GroundSpring& spring, float reach) {
  const Rigidbody* body = spring.springBody.get();
  if (!body) return 0;
  const Vector3 pull = spring.Pull(body->position() - spring.home, body->velocity(), 1);
  Vector3 turn = spring.Righting(spring.TiltFromHome(body->rotation()), body->angularVelocity());
  turn.y = 0;  // a turn about the vertical lifts nothing
  return (std::fabs(pull.y) + turn.magnitude() * reach) / 9.81;
}

QuakeOutcome QuakeOn(int level, std::uint64_t seed, std::vector<double>& steps, int fps = 60) {
  Session s(level, "earthquake", 1.0 / fps, seed);
  s.Seconds(2);
  const std::vector<Ref<GameObject>> blocks = s.Bricks();
  Ref<GameObject> plate = s.play->ui().earthquakePlate;
  const Quaternion home = plate ? plate->transform().rotation() : Quaternion::identity();
  Ref<GameObject> lowest;
  for (const Ref<GameObject>& b : blocks)
    if (!lowest || b->transform().position().y < lowest->transform().position().y) lowest = b;
  const float rest = lowest ? lowest->transform().position().y : 0;
  float reach = 0;  // the building's farthest block from the plate's centre, across the ground
  float roof = 0;
  for (const Ref<GameObject>& b : blocks) {
    const Vector3 at = b->transform().position();
    reach = std::max(reach, std::hypot(at.x, at.z));
    roof = std::max(roof, at.y);
  }
  const GroundSpring* spring = plate ? plate->GetComponent<GroundSpring>() : nullptr;
  QuakeOutcome out;
  const Vector3 e = s.play->ui().earthquakeEpicenterDirection;
  std::printf("quake_level_%d_seed_%d_epicentre: (%.2f, %.2f, %.2f)\n", level, int(seed), e.x, e.y, e.z);
  s.play->PressDetonation();
  for (int frame = 0; frame < 8 * fps; ++frame) {
    s.Seconds(1.0 / fps);
    if (plate) out.tiltMax = std::max(out.tiltMax, double(Quaternion::Angle(plate->transform().rotation(), home)));
    if (lowest) out.lowestRise = std::max(out.lowestRise, double(lowest->transform().position().y - rest));
    if (spring) out.liftAccel = std::max(out.liftAccel, GroundLiftAccel(*spring, reach));
    for (const Ref<GameObject>& b : blocks)
      if (b && b->activeInHierarchy()) out.overRoof = std::max(out.overRoof, double(b->transform().position().y - roof));
  }
  if (plate) out.tiltEnd = Quaternion::Angle(plate->transform().rotation(), home);
  int off = 0;
  for (const Ref<GameObject>& b : blocks) {
    if (!b) continue;
    // Where it lies, or where it was switched off (broken into fragments, or on the kill floor).
    const Vector3 at = b->transform().position();
    off += at.y < -1 || std::fabs(at.x) > kQuakePlateHalf || std::fabs(at.z) > kQuakePlateHalf;
  }
  out.largestShare = LargestPieceShare(blocks);
  out.offGround = blocks.empty() ? 0 : double(off) / double(blocks.size());
  out.joints = int(s.play->jointsBroken());
  steps.insert(steps.end(), s.timer->steps.begin(), s.timer->steps.end());
  return out;
}

// Joints torn in runs of one scenario at several frame rates: most over fewest (with none torn
// in some run, one more than the most, so any tearing reads as a spread).
double Spread(const std::vector<double>& torn) {
  const double most = *std::max_element(torn.begin(), torn.end());
  const double fewest = *std::min_element(torn.begin(), torn.end());
  return fewest > 0 ? most / fewest : most + 1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// A default earthquake under the apartment block (level 5) and the small house (level 1), each
// with eight epicentres (one random seed each, 7 first).
void Quake(Report& report) {
  std::vector<std::vector<double>> steps;
  for (int level : {5, 1}) {
    std::vector<double> shares, joints, tilts, ends, off, rise, lift, over;
    steps.emplace_back();
    for (std::uint64_t seed : {7, 1, 2, 3, 4, 5, 6, 8}) {
      const QuakeOutcome q = QuakeOn(level, seed, steps.back());
      std::printf("quake_level_%d_seed_%d: largest piece %.2f, %d joints, tilt up to %.2f deg and %.3f at the end, "
                  "%.2f off the ground, lowest block up to %.2f, a block %.2f over the roof, ground lifting at up to %.2f g\n",
                  level, int(seed), q.largestShare, q.joints, q.tiltMax, q.tiltEnd, q.offGround, q.lowestRise, q.overRoof,
                  q.liftAccel);
      shares.push_back(q.largestShare);
      joints.push_back(q.joints);
      tilts.push_back(q.tiltMax);
      ends.push_back(q.tiltEnd);
      off.push_back(q.offGround);
      rise.push_back(q.lowestRise);
      lift.push_back(q.liftAccel);
      over.push_back(q.overRoof);
    }
    const std::string name = level == 5 ? "quake" : "quakeHouse";
    report.Add(name + "LargestPieceShare", Median(shares), "share");
    report.Add(name + "LargestPieceShareWorst", *std::max_element(shares.begin(), shares.end()), "share");
    report.Add(name + "JointsBroken", Median(joints), "joints");
    if (level == 5) report.Add("quakeLargestPieceShareSeed7", shares.front(), "share");
    report.Add(name + "PlateTiltMaxDeg", *std::max_element(tilts.begin(), tilts.end()), "deg");
    report.Add(name + "PlateTiltEndDeg", *std::max_element(ends.begin(), ends.end()), "deg");
    report.Add(name + "OffGroundShareWorst", *std::max_element(off.begin(), off.end()), "share");
    report.Add(name + "LowestBlockRiseMedian", Median(rise), "units");
    report.Add(name + "GroundLiftAccelMaxG", *std::max_element(lift.begin(), lift.end()), "g");
    report.Add(name + "ThrownOverRoofWorst", *std::max_element(over.begin(), over.end()), "units");
  }
  // The same quake (seed 7) played at 30 and 144 frames a second as well.
  std::vector<double> torn;
  for (int fps : {30, 60, 144}) {
    std::vector<double> ignored;
    torn.push_back(QuakeOn(5, 7, ignored, fps).joints);
    std::printf("quake_joints_broken_at_%d_fps: %.0f joints\n", fps, torn.back());
  }
  report.Add("quakeFrameRateSpread", Spread(torn), "x");
  report.Steps("quake", steps);
}

// One default earthquake under the skyscraper (level 9), watched for 10 s from the press.
struct SkyscraperRun {
  int joints = 0, blocks = 0, awakePeak = 0, awakeEnd = 0;
  double largestShare = 0;
  std::vector<double> steps;  // from the press on: the 2 s before it are the building at rest
};

SkyscraperRun SkyscraperQuakeOn(std::uint64_t seed) {
  Session s(9, "earthquake", 1.0 / 60, seed);
  s.Seconds(2);
  const std::vector<Ref<GameObject>> blocks = s.Bricks();
  const size_t settled = s.timer->steps.size();
  s.play->PressDetonation();
  SkyscraperRun run;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    s.Seconds(1.0 / 60);
    run.awakePeak = std::max(run.awakePeak, s.physics->stats().awakeBodies);
  }
  run.joints = int(s.play->jointsBroken());
  run.blocks = int(s.play->blocksBroken());
  run.awakeEnd = s.physics->stats().awakeBodies;
  run.largestShare = LargestPieceShare(blocks);
  run.steps.assign(s.timer->steps.begin() + long(settled), s.timer->steps.end());
  return run;
}

// The heaviest quake of the built-in levels: every block of the skyscraper stands on the plate.
void SkyscraperQuake(Report& report) {
  std::vector<std::vector<double>> steps;
  std::vector<double> joints;
  int awakePeak = 0;
  double heaviest = 0;
  for (std::uint64_t seed : {7, 1, 2, 3, 4, 5, 6, 8}) {
    const SkyscraperRun run = SkyscraperQuakeOn(seed);
    const double mean = Mean(run.steps);
    const double worst = Worst(run.steps);
    std::printf("skyscraper_quake_seed_%d: %d joints, %d blocks broken, %d bodies awake at most and %d at the end, "
                "largest piece %.2f, step mean %.2f ms, worst %.2f ms\n",
                int(seed), run.joints, run.blocks, run.awakePeak, run.awakeEnd, run.largestShare, mean, worst);
    if (seed == 7) {
      report.Add("skyscraperQuakeJointsBrokenSeed7", run.joints, "joints");
      report.Steps("skyscraperQuakeSeed7", {run.steps});
    }
    joints.push_back(run.joints);
    awakePeak = std::max(awakePeak, run.awakePeak);
    heaviest = std::max(heaviest, mean);
    steps.push_back(run.steps);
  }
  report.Add("skyscraperQuakeJointsBroken", Median(joints), "joints");
  report.Add("skyscraperQuakeAwakePeak", awakePeak, "bodies");
  report.Add("skyscraperQuakeStepMeanHeaviestMs", heaviest, "ms");
  report.Steps("skyscraperQuake", steps);
}

// The epicentre that topples the skyscraper (seed 2), watched for 40 s from the press: the
// largest piece still joined at the end (the tower came down), the fastest any block or
// fragment moves once the tower has come down (from 10 s on), how often a speed cap acted, the
// bodies still awake at the end, and whether the heap has settled: the joints torn over the
// last 20 s and the farthest any block or fragment crept over the last 10 s.
void QuakeAftermath(Report& report) {
  Session s(9, "earthquake", 1.0 / 60, 2);
  s.Seconds(2);
  const std::vector<Ref<GameObject>> blocks = s.Bricks();
  const std::uint64_t cappedBefore = s.physics->stats().speedsCapped;
  s.play->PressDetonation();
  s.Seconds(10);
  auto rubble = [&s] {
    std::vector<Ref<GameObject>> found;
    for (Rigidbody* body : s.scene.FindObjectsOfType<Rigidbody>()) {
      GameObject& g = body->gameObject();
      if (g.activeInHierarchy() && (g.tag == "brick" || g.tag == "brickPart")) found.emplace_back(&g);
    }
    return found;
  };
  float fastest = 0;
  double jointsAt20 = 0;
  std::vector<std::pair<Ref<GameObject>, Vector3>> at30;
  for (int frame = 0; frame < 30 * 60; ++frame) {
    if (frame == 10 * 60) jointsAt20 = double(s.play->jointsBroken());
    if (frame == 20 * 60)
      for (const Ref<GameObject>& g : rubble()) at30.emplace_back(g, g->transform().position());
    s.Seconds(1.0 / 60);
    for (const Ref<GameObject>& g : rubble())
      fastest = std::max(fastest, g->GetComponent<Rigidbody>()->velocity().magnitude());
  }
  float crept = 0;
  for (const auto& [g, was] : at30)
    if (g && g->activeInHierarchy()) crept = std::max(crept, (g->transform().position() - was).magnitude());
  report.Add("quakeAftermathLargestPieceShare", LargestPieceShare(blocks), "share");
  report.Add("quakeAftermathFastestRubble", fastest, "units/s");
  report.Add("quakeAftermathSpeedsCapped", double(s.physics->stats().speedsCapped - cappedBefore), "steps");
  report.Add("quakeAftermathAwakeAtEnd", s.physics->stats().awakeBodies, "bodies");
  report.Add("quakeAftermathLateJointsBroken", double(s.play->jointsBroken()) - jointsAt20, "joints");
  report.Add("quakeAftermathCreepWorst", crept, "units");
}

// The weapons bench's run (ball, rocket, five charges and their chain on level 9), then each
// weapon alone on levels 5, 6 and 9.
void Floating(Report& report) {
  int floating = 0;
  std::vector<std::vector<double>> steps;
  {
    Session s(9, "Sphere");
    s.Seconds(0.5);
    std::vector<Vector2> at = s.Targets(6);
    if (!at.empty()) s.Tap(at[2 % at.size()]);
    s.Seconds(6);
    s.play->SelectWeapon("Rocket");
    at = s.Targets(6);
    if (!at.empty()) s.Tap(at[at.size() / 2]);
    s.Seconds(4);
    s.play->SelectWeapon("c4");
    for (Vector2 point : s.Targets(5)) {
      s.Tap(point);
      s.Seconds(26.0 / 60);
    }
    s.Seconds(0.5);
    s.play->PressDetonation();
    s.Seconds(5);
    floating += s.physics->FloatingSleepers();
    steps.push_back(s.timer->steps);
  }
  for (int level : {5, 6, 9})
    for (const char* weapon : {"Sphere", "Rocket", "c4", "robot", "earthquake"}) {
      Session s(level, weapon);
      s.Seconds(1);
      s.UseWeapon(weapon);
      s.Seconds(8);
      const int here = s.physics->FloatingSleepers();
      const auto& t = s.timer->steps;
      std::printf("step_worst_after_%s_level_%d: %.1f ms\n", weapon, level, Worst(t));
      if (here) std::printf("floating_after_%s_level_%d: %d bodies\n", weapon, level, here);
      floating += here;
      steps.push_back(s.timer->steps);
    }
  report.Add("floatingSleepers", floating, "bodies");
  report.Steps("floating", steps);
}

void CFourArrival(Report& report) {
  Session s(2, "c4");
  s.Seconds(1);
  for (Vector2 point : s.Targets(3)) {
    s.Tap(point);
    s.Seconds(0.45);
  }
  s.Seconds(3);
  report.Add("c4ArrivalJointsBroken", double(s.play->jointsBroken()), "joints");
  report.Steps("c4Arrival", {s.timer->steps});
}

// One ball at the middle of the small house (level 1), watched for 6 s, for eight seeds:
// joints torn, blocks broken, the largest piece still joined over all blocks, and the share of
// blocks tipped past 45 degrees (a house that goes over whole shows a large piece and most
// blocks tipped).
void HouseBall(Report& report) {
  std::vector<double> joints, broken, pieces, tipped;
  std::vector<std::vector<double>> steps;
  for (std::uint64_t seed : {7, 1, 2, 3, 4, 5, 6, 8}) {  // the seed rolls which struck blocks shatter
    Session s(1, "Sphere", 1.0 / 60, seed);
    s.SettleAsleep();
    const std::vector<Ref<GameObject>> blocks = s.Bricks();
    std::vector<Vector2> at = s.Targets(1);
    if (!at.empty()) s.Tap(at[0]);
    s.Seconds(6);
    int over = 0;
    for (const Ref<GameObject>& b : blocks) over += b && b->activeInHierarchy() && b->transform().up().y < 0.7071f;
    const double all = blocks.empty() ? 1 : double(blocks.size());
    joints.push_back(double(s.play->jointsBroken()));
    broken.push_back(double(s.play->blocksBroken()));
    pieces.push_back(LargestPieceShare(blocks));
    tipped.push_back(double(over) / all);
    std::printf("house_ball_seed_%d: %.0f joints, %.0f blocks broken, largest piece %.2f, %.2f tipped\n", int(seed),
                joints.back(), broken.back(), pieces.back(), tipped.back());
    steps.push_back(s.timer->steps);
  }
  report.Add("houseBallJointsBroken", Median(joints), "joints");
  report.Add("houseBallBlocksBroken", Median(broken), "blocks");
  report.Add("houseBallLargestPieceShare", Median(pieces), "share");
  report.Add("houseBallLargestPieceShareWorst", Worst(pieces), "share");
  report.Add("houseBallTippedShare", Median(tipped), "share");
  report.Steps("houseBall", steps);
}

// One ball through the middle of the skyscraper (level 9), as a tap at the middle of the view
// throws it, five seeds: the share of the blocks above the hole (starting higher than 40) that
// came down more than a storey (3.5) within 10 s, on average. A frozen body loads nothing, so
// upper storeys left frozen on broken stumps stood over the hole; once cut, they should fall.
void TowerCut(Report& report) {
  std::vector<double> fallen;
  for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
    Session s(9, "Sphere", 1.0 / 60, seed);
    s.SettleAsleep();
    std::vector<std::pair<Ref<GameObject>, float>> upper;
    for (const Ref<GameObject>& b : s.Bricks())
      if (b->transform().position().y > 40) upper.emplace_back(b, b->transform().position().y);
    s.Tap({640, 330});
    s.Seconds(10);
    int down = 0;
    for (const auto& [b, was] : upper) down += !b || !b->activeInHierarchy() || b->transform().position().y < was - 3.5f;
    fallen.push_back(upper.empty() ? 0 : double(down) / double(upper.size()));
    std::printf("tower_cut_seed_%d: %.2f of the upper storeys came down\n", int(seed), fallen.back());
  }
  report.Add("towerCutFallenShare", Mean(fallen), "share");
}

// Every built-in level, each of its blocks woken 2 s in and left alone for 10 s: joints torn
// under the buildings' own weight (goal 0). A building is frozen while it stands, so its
// joints carry its weight only once something wakes it (a quake wakes the whole skyscraper);
// this is the figure heavier blocks fail first.
void Rest(Report& report) {
  double torn = 0;
  const int levels = int(LoadBuiltInLevels().size());
  for (int level = 1; level <= levels; ++level) {
    Session s(level, "Sphere");
    s.Seconds(2);
    for (const Ref<GameObject>& b : s.Bricks()) b->GetComponent<Rigidbody>()->WakeUp();
    s.Seconds(10);
    const double here = double(s.play->jointsBroken());
    if (here) std::printf("rest_level_%d: %.0f joints torn\n", level, here);
    torn += here;
  }
  report.Add("restJointsBroken", torn, "joints");
}

void Dominoes(Report& report) {
  Session s(16, "Sphere");
  s.Seconds(1);
  std::vector<Ref<GameObject>> dominoes;
  for (const Ref<GameObject>& b : s.Bricks())
    if (b->name.find("wall_block_x_4_z_2") != std::string::npos) dominoes.push_back(b);
  std::sort(dominoes.begin(), dominoes.end(),
            [](const Ref<GameObject>& a, const Ref<GameObject>& b) { return a->transform().position().x < b->transform().position().x; });
  if (dominoes.empty()) {
    std::fprintf(stderr, "level 16 has no dominoes\n");
    std::exit(1);
  }
  // The ball, as the shot controller sets it up, rolled against the first domino's upper half.
  const Vector3 first = dominoes.front()->transform().position();
  GameObject* ball = s.play->pool().SpawnFromPool("sphere", first + Vector3{-3, 2, 0}, Quaternion::identity());
  if (!ball) {
    std::fprintf(stderr, "no ball in the pool\n");
    std::exit(1);
  }
  ball->SetActive(true);
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetMass(s.play->shots().data->BallMass);
  body->SetVelocity({6, 0, 0});
  s.Seconds(15);
  int down = 0;
  for (const Ref<GameObject>& d : dominoes) down += !d || !d->activeInHierarchy() || d->transform().up().y < 0.7071f;
  report.Add("dominoesFallenShare", double(down) / double(dominoes.size()), "share");
  report.Steps("dominoes", {s.timer->steps});
}

void FrameRates(Report& report) {
  std::vector<double> torn;
  std::vector<std::vector<double>> steps;
  for (int fps : {30, 60, 144}) {
    Session s(6, "robot", 1.0 / fps);
    s.SettleAsleep();
    std::vector<Vector2> at = s.Targets(1);
    // Effects draw from the one random source every frame; the shot's own draws (the robot's
    // spin) start from the same state at every frame rate.
    Random::InitState(11);
    if (!at.empty()) s.Tap(at[0]);
    s.Seconds(6);
    torn.push_back(double(s.play->jointsBroken()));
    std::printf("robot_joints_broken_at_%d_fps: %.0f joints\n", fps, torn.back());
    steps.push_back(s.timer->steps);
  }
  report.Add("frameRateSpread", Spread(torn), "x");
  report.Steps("frameRate", steps);
}

}  // namespace

int main(int argc, char** argv) {
  const int cores = bench::CountOption(argc, argv, "--cores", 2);
  Log::SetMinimumLevel(LogLevel::Error);
  // --only NAME: one scenario (groundFloor, quake, skyscraperQuake, quakeAftermath, c4Arrival,
  // houseBall, rest, dominoes, frameRate, floating, towerCut)
  const char* only = bench::OptionText(argc, argv, "--only");
  Report report;
  report.Add("cores", HoldToCores(cores), "cores");
  const std::pair<const char*, void (*)(Report&)> scenarios[] = {
      {"groundFloor", GroundFloor},       {"quake", Quake},         {"skyscraperQuake", SkyscraperQuake},
      {"quakeAftermath", QuakeAftermath}, {"c4Arrival", CFourArrival}, {"houseBall", HouseBall},
      {"rest", Rest},                     {"dominoes", Dominoes},   {"frameRate", FrameRates},
      {"floating", Floating},             {"towerCut", TowerCut}};
  for (const auto& [name, run] : scenarios)
    if (!only || !std::strcmp(only, name)) run(report);
  for (const Figure& f : report.figures) std::printf("%s: %.4g %s\n", f.name.c_str(), f.value, f.unit);
  std::printf("{");
  for (size_t i = 0; i < report.figures.size(); ++i)
    std::printf("%s\"%s\": %.6g", i ? ", " : "", report.figures[i].name.c_str(), report.figures[i].value);
  std::printf("}\n");
  return 0;
}
