// Figures of the weapons subsystem: the largest built-in level (about 1,000 blocks) torn down by
// the default ball, then a rocket, then a chain of five C4 charges, in a headless game session
// at 60 frames a second, the process held to two cores:
//   frame_mean_ms, frame_worst_ms   wall time of a whole frame (goal under 16 ms and 33 ms)
//   ball_/rocket_/c4_frame_mean_ms  the same mean for each weapon's part of the run
//   step_mean_ms, step_worst_ms     wall time of a physics step, collision moments included
//   steps, physics_share            steps run (slow motion runs fewer) and their share of the frames
//   peak_bodies, peak_awake_bodies  bodies in the physics world
//   peak_pruned_pairs               touching neighbours whose contacts were left out at once
//   blocks_broken, joints_broken    what the three weapons did (and joints per weapon)
//   peak_rss_mb                     the process's peak resident memory
// Prints "name: value unit" lines and, last, one JSON object with the same figures.
// Options: --cores N, --level K, --trace FILE, --no-pruning (contacts of jointed neighbours
// kept, to measure what pruning saves), --solver-threads 1|2 (joints of a large island solved
// in Bullet's order on one thread, or colour by colour shared with a worker thread).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneSystem.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/RecordStorage.h"
#include "ui/UiController.h"
#include "weapons/CFourController.h"
#include "weapons/ContactObjects.h"
#include "weapons/ShotController.h"
#include "game/PlaySession.h"
#include "../support/BenchSupport.h"

namespace {

using namespace rubble;
using WallClock = std::chrono::steady_clock;

using bench::HoldToCores;
using bench::StepClock;

struct Figures {
  std::vector<double> frames, steps;
  int peakBodies = 0, peakAwake = 0, peakPruned = 0;
};

class Bench {
 public:
  Bench(int level, const PhysicsSettings& settings)
      : clock(1.0 / 60.0), scene(&clock) {
    Random::InitState(7);
    scene.SetInputSource(&input);
    StepClock& opener = scene.AddSystem<StepClock>(true, nullptr);
    physics = &scene.AddSystem<PhysicsWorld>(settings);
    stepClock = &scene.AddSystem<StepClock>(false, &opener);
    scene.AddSystem<AudioSystem>();
    session = bench::StartLevel(scene, saved.context, level, "Sphere");
    Run(30, nullptr);  // the level settles; not measured
  }

  std::vector<Vector2> Targets(int count) const { return bench::BrickTargets(*session, count); }

  void Tap(Vector2 at, Figures* figures) {
    input.Tap(Time::frameCount() + 1, at);
    Run(3, figures);
  }

  void Run(int frames, Figures* figures) {
    for (int i = 0; i < frames; ++i) {
      const size_t stepsBefore = stepClock->steps.size();
      auto start = WallClock::now();
      scene.RunFrame();
      double ms = std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
      if (!figures) continue;
      figures->frames.push_back(ms);
      const auto& stats = physics->stats();
      figures->steps.insert(figures->steps.end(), stepClock->steps.begin() + std::ptrdiff_t(stepsBefore), stepClock->steps.end());
      figures->peakBodies = std::max(figures->peakBodies, stats.bodies);
      figures->peakAwake = std::max(figures->peakAwake, stats.awakeBodies);
      figures->peakPruned = std::max(figures->peakPruned, stats.prunedPairs);
      if (trace) std::fprintf(trace, "%d %.3f %d %d %d\n", Time::frameCount(), ms, stats.bodies, stats.awakeBodies, stats.touchingPairs);
    }
  }

  ManualClock clock;
  ScriptedInput input;
  Scene scene;
  bench::MemoryRecords saved;
  PhysicsWorld* physics = nullptr;
  StepClock* stepClock = nullptr;
  std::FILE* trace = nullptr;  // --trace: one line per measured frame (frame, ms, bodies, awake, pairs)
  std::unique_ptr<PlaySession> session;
};

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / double(v.size());
}
double Worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
  const int cores = bench::CountOption(argc, argv, "--cores", 2);
  const int level = bench::CountOption(argc, argv, "--level", 9);
  const char* tracePath = bench::OptionText(argc, argv, "--trace");
  PhysicsSettings settings = SceneBuilder::GamePhysicsSettings();
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--no-pruning")) settings.pruneJointedNeighbours = false;
  if (const char* threads = bench::OptionText(argc, argv, "--solver-threads")) settings.solverThreads = std::atoi(threads);
  Log::SetMinimumLevel(LogLevel::Error);
  const int heldTo = HoldToCores(cores);

  Bench bench(level, settings);
  if (tracePath && !(bench.trace = std::fopen(tracePath, "w"))) std::fprintf(stderr, "cannot write %s\n", tracePath);
  Figures figures;
  PlaySession& play = *bench.session;
  const int blocks = play.levels()[size_t(level - 1)].BlocksCount;

  // The default ball into the middle of the building, then 6 s of collapse.
  std::vector<Vector2> targets = bench.Targets(6);
  if (targets.size() < 6) {
    std::fprintf(stderr, "the camera sees too little of level %d to aim at\n", level);
    return 1;
  }
  Figures ball, rocket, charges;
  bench.Tap(targets[2], &ball);
  bench.Run(360, &ball);
  const unsigned long long ballJoints = play.jointsBroken();
  // A rocket at what still stands.
  play.SelectWeapon("Rocket");
  targets = bench.Targets(6);
  if (!targets.empty()) bench.Tap(targets[targets.size() / 2], &rocket);
  bench.Run(240, &rocket);
  const unsigned long long rocketJoints = play.jointsBroken() - ballJoints;
  // Five charges, one per shot interval, then the chain and 5 s of its work.
  play.SelectWeapon("c4");
  targets = bench.Targets(5);
  for (Vector2 at : targets) {
    // Each tap waits out the shot interval after the last launch, or it would be ignored and
    // the chain come up short (a charge's interval is longer than the 26 frames once waited).
    for (int wait = 0; wait < 600 && !play.shots().canShoot; ++wait) bench.Run(1, &charges);
    bench.Tap(at, &charges);
    bench.Run(26, &charges);
  }
  bench.Run(30, &charges);
  int stuck = 0;
  for (const auto& charge : *play.pool().GetQueue("c4"))
    if (charge->activeSelf() && charge->GetComponent<CFourController>()->stuck) ++stuck;
  play.PressDetonation();
  bench.Run(300, &charges);
  for (const Figures* part : {&ball, &rocket, &charges}) {
    figures.frames.insert(figures.frames.end(), part->frames.begin(), part->frames.end());
    figures.steps.insert(figures.steps.end(), part->steps.begin(), part->steps.end());
    figures.peakBodies = std::max(figures.peakBodies, part->peakBodies);
    figures.peakAwake = std::max(figures.peakAwake, part->peakAwake);
    figures.peakPruned = std::max(figures.peakPruned, part->peakPruned);
  }

  if (bench.trace) std::fclose(bench.trace);
  double frameSum = 0, stepSum = 0;
  for (double f : figures.frames) frameSum += f;
  for (double x : figures.steps) stepSum += x;
  const double physicsShare = frameSum > 0 ? 100 * stepSum / frameSum : 0;

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double rssMb = double(usage.ru_maxrss) / 1024.0;
  const long long broken = play.blocksBroken();
  const unsigned long long joints = play.jointsBroken();
  const int shots = play.shots().shotsFired;

  std::printf("cores: %d cores\n", heldTo);
  std::printf("solver_threads: %d threads\n", settings.solverThreads);
  std::printf("level_blocks: %d blocks\n", blocks);
  std::printf("shots: %d shots\n", shots);
  std::printf("charges_stuck: %d charges\n", stuck);
  std::printf("frames: %zu frames\n", figures.frames.size());
  std::printf("frame_mean_ms: %.2f ms\n", Mean(figures.frames));
  std::printf("frame_worst_ms: %.2f ms\n", Worst(figures.frames));
  std::printf("ball_frame_mean_ms: %.2f ms\n", Mean(ball.frames));
  std::printf("rocket_frame_mean_ms: %.2f ms\n", Mean(rocket.frames));
  std::printf("c4_frame_mean_ms: %.2f ms\n", Mean(charges.frames));
  std::printf("step_mean_ms: %.2f ms\n", Mean(figures.steps));
  std::printf("step_worst_ms: %.2f ms\n", Worst(figures.steps));
  std::printf("steps: %zu steps\n", figures.steps.size());
  std::printf("physics_share: %.0f %%\n", physicsShare);
  std::printf("peak_bodies: %d bodies\n", figures.peakBodies);
  std::printf("peak_awake_bodies: %d bodies\n", figures.peakAwake);
  std::printf("peak_pruned_pairs: %d pairs\n", figures.peakPruned);
  std::printf("blocks_broken: %lld blocks\n", broken);
  std::printf("joints_broken: %llu joints\n", joints);
  const unsigned long long chargeJoints = joints - ballJoints - rocketJoints;
  std::printf("ball_joints_broken: %llu joints\n", ballJoints);
  std::printf("rocket_joints_broken: %llu joints\n", rocketJoints);
  std::printf("c4_joints_broken: %llu joints\n", chargeJoints);
  std::printf("peak_rss_mb: %.1f MB\n", rssMb);
  std::printf("{\"cores\": %d, \"solver_threads\": %d, \"level_blocks\": %d, \"shots\": %d, \"charges_stuck\": %d, \"frames\": %zu, "
              "\"frame_mean_ms\": %.2f, \"frame_worst_ms\": %.2f, \"ball_frame_mean_ms\": %.2f, "
              "\"rocket_frame_mean_ms\": %.2f, \"c4_frame_mean_ms\": %.2f, \"step_mean_ms\": %.2f, \"step_worst_ms\": %.2f, \"steps\": %zu, \"physics_share\": %.0f, "
              "\"peak_bodies\": %d, \"peak_awake_bodies\": %d, \"peak_pruned_pairs\": %d, \"blocks_broken\": %lld, \"joints_broken\": %llu, "
              "\"ball_joints_broken\": %llu, \"rocket_joints_broken\": %llu, \"c4_joints_broken\": %llu, "
              "\"peak_rss_mb\": %.1f}\n",
              heldTo, settings.solverThreads, blocks, shots, stuck, figures.frames.size(), Mean(figures.frames), Worst(figures.frames),
              Mean(ball.frames), Mean(rocket.frames), Mean(charges.frames), Mean(figures.steps), Worst(figures.steps), figures.steps.size(), physicsShare, figures.peakBodies, figures.peakAwake, figures.peakPruned, broken, joints,
              ballJoints, rocketJoints, chargeJoints, rssMb);
  return 0;
}
