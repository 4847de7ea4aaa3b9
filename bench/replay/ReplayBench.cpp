// What the instant replay costs on the skyscraper (level 9, 1,008 blocks) while it comes
// down, recorded for 20 s of game time from the first move (60 frames a second, the process
// held to two cores), in two scenarios: Weapons (a ball, a rocket and five charges set off
// together) and Quake (the earthquake, which moves every block at once):
//   replay<S>Memory20sMB       bytes the replay holds after those 20 s (goal under 64 MB)
//   replay<S>BudgetMB          the replay's byte budget (its hard bound)
//   replay<S>KeptSeconds       game seconds kept
//   replay<S>RecordMeanMs      wall time of recording one physics step, mean (goal under 0.3 ms)
//   replay<S>RecordP99Ms       the same, 99th percentile of the steps
//   replay<S>RecordWorstMs     the same, worst step (the first, which sees every mesh appear)
//   replay<S>RecordBusyMeanMs, replay<S>RecordBusyP99Ms   the same over the kept steps that
//                              changed 500 meshes or more (goal under 0.3 ms)
//   replay<S>ChangesMeanPerStep, replay<S>ChangesMostPerStep   meshes moved, shown or hidden per step
//   replay<S>TrackedMost       meshes followed at once, at most (about what one full picture stores)
//   replay<S>PhysicsStepMeanMs the physics step itself, for scale
// Prints "name: value unit" lines and, last, one JSON object with the same figures.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "content/SceneBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/PlaySession.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/GameData.h"
#include "records/RecordStorage.h"
#include "weapons/ReplayRecorder.h"
#include "../support/BenchSupport.h"

namespace {

using namespace rubble;

constexpr double kFrame = 1.0 / 60.0;

struct Figure {
  std::string name;
  double value;
  const char* unit;
};

double Mean(const std::vector<double>& v) { return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); }
double Percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(share * double(v.size())))];
}
double Most(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

class Session {
 public:
  explicit Session(const char* weapon) : clock(kFrame), scene(&clock) {
    GameData::data.reset();
    Time::SetTimeScale(1);
    Random::InitState(7);
    scene.SetInputSource(&input);
    auto& physicsOpen = scene.AddSystem<bench::StepClock>(true, nullptr);
    physics = &scene.AddSystem<PhysicsWorld>(SceneBuilder::GamePhysicsSettings());
    physicsClock = &scene.AddSystem<bench::StepClock>(false, &physicsOpen);
    auto& recordOpen = scene.AddSystem<bench::StepClock>(true, nullptr);
    recorder = &scene.AddSystem<ReplayRecorder>(scene);
    recordClock = &scene.AddSystem<bench::StepClock>(false, &recordOpen);
    scene.AddSystem<AudioSystem>();
    play = bench::StartLevel(scene, saved.context, 9, weapon);
  }
  ~Session() {
    play.reset();
    GameData::data.reset();
  }
  void Seconds(double seconds) {
    for (int i = int(seconds / kFrame + 0.5); i > 0; --i) scene.RunFrame();
  }
  void Tap(Vector2 at) {
    input.Tap(Time::frameCount() + 1, at);
    Seconds(3 * kFrame);
  }

  ManualClock clock;
  ScriptedInput input;
  Scene scene;
  bench::MemoryRecords saved;
  PhysicsWorld* physics = nullptr;
  ReplayRecorder* recorder = nullptr;
  bench::StepClock* physicsClock = nullptr;
  bench::StepClock* recordClock = nullptr;
  std::unique_ptr<PlaySession> play;
};

// The recording times of the kept steps that changed at least kBusyChanges meshes: the
// buffer keeps the newest steps, which are the last entries of `times`.
constexpr std::uint32_t kBusyChanges = 500;
std::vector<double> BusySteps(const ReplayBuffer& buffer, const std::vector<double>& times) {
  std::vector<double> busy;
  const size_t kept = std::min(buffer.stepCount(), times.size());
  for (size_t k = 0; k < kept; ++k)
    if (buffer.step(buffer.stepCount() - kept + k).count >= kBusyChanges) busy.push_back(times[times.size() - kept + k]);
  return busy;
}

// One scenario: `attack` brings the skyscraper down while 20 s of game time are recorded from
// its first move; the figures carry the scenario's name after "replay".
void Scenario(const std::string& name, const char* weapon, std::vector<Figure>& figures,
              const std::function<void(Session&, const std::function<void(double)>&)>& attack) {
  Session s(weapon);
  s.Seconds(3);  // the camera eases into its home pose
  s.recorder->Clear();
  s.recordClock->steps.clear();
  s.physicsClock->steps.clear();
  const double start = Time::timeAsDouble();
  std::vector<double> changes;
  double trackedMost = 0;
  auto record = [&](double seconds) {
    for (int i = int(seconds / kFrame + 0.5); i > 0; --i) {
      const size_t before = s.recorder->buffer().stepCount();
      s.scene.RunFrame();
      const ReplayBuffer& buffer = s.recorder->buffer();
      for (size_t k = before < buffer.stepCount() ? buffer.stepCount() - 1 : buffer.stepCount(); k < buffer.stepCount(); ++k)
        changes.push_back(double(buffer.step(k).count));
      trackedMost = std::max(trackedMost, double(s.recorder->trackedCount()));
    }
  };
  attack(s, record);
  record(20 - (Time::timeAsDouble() - start));

  const ReplayBuffer& buffer = s.recorder->buffer();
  const double mb = 1.0 / (1024.0 * 1024.0);
  const std::string at = "replay" + name;
  figures.push_back({at + "Memory20sMB", double(buffer.bytesUsed()) * mb, "MB"});
  figures.push_back({at + "KeptSeconds", buffer.keptSeconds(), "s"});
  figures.push_back({at + "RecordMeanMs", Mean(s.recordClock->steps), "ms"});
  figures.push_back({at + "RecordP99Ms", Percentile(s.recordClock->steps, 0.99), "ms"});
  figures.push_back({at + "RecordWorstMs", Most(s.recordClock->steps), "ms"});
  figures.push_back({at + "RecordBusyMeanMs", Mean(BusySteps(buffer, s.recordClock->steps)), "ms"});
  figures.push_back({at + "RecordBusyP99Ms", Percentile(BusySteps(buffer, s.recordClock->steps), 0.99), "ms"});
  figures.push_back({at + "ChangesMeanPerStep", Mean(changes), "changes"});
  figures.push_back({at + "ChangesMostPerStep", Most(changes), "changes"});
  figures.push_back({at + "TrackedMost", trackedMost, "meshes"});
  figures.push_back({at + "PhysicsStepMeanMs", Mean(s.physicsClock->steps), "ms"});
  figures.push_back({at + "BlocksBroken", double(s.play->blocksBroken()), "blocks"});
  figures.push_back({at + "JointsBroken", double(s.play->jointsBroken()), "joints"});
  figures.push_back({at + "BudgetMB", double(buffer.limits().budgetBytes) * mb, "MB"});
}

}  // namespace

int main(int argc, char** argv) {
  const int cores = bench::CountOption(argc, argv, "--cores", 2);
  Log::SetMinimumLevel(LogLevel::Error);
  std::vector<Figure> figures;
  figures.push_back({"cores", double(bench::HoldToCores(cores)), "cores"});

  // The ball, then the rocket, then five charges on the walls and the chain set off.
  Scenario("Weapons", "Sphere", figures, [](Session& s, const std::function<void(double)>& record) {
    for (const char* weapon : {"Sphere", "Rocket", "c4"}) {
      s.play->SelectWeapon(weapon);
      const int shots = std::string(weapon) == "c4" ? 5 : 1;
      for (Vector2 at : bench::BrickTargets(*s.play, shots)) {
        s.Tap(at);
        record(0.45);
      }
      record(1.0);
    }
    s.play->PressDetonation();
  });
  // The earthquake shakes every block of the building at once: the most a step can change.
  Scenario("Quake", "earthquake", figures,
           [](Session& s, const std::function<void(double)>&) { s.play->PressDetonation(); });

  for (const Figure& f : figures) std::printf("%s: %.4g %s\n", f.name.c_str(), f.value, f.unit);
  std::printf("{");
  for (size_t i = 0; i < figures.size(); ++i)
    std::printf("%s\"%s\": %.6g", i ? ", " : "", figures[i].name.c_str(), figures[i].value);
  std::printf("}\n");
  return 0;
}
