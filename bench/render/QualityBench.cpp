// Frame cost of each graphics quality level on the largest built-in level (1,008 blocks) while
// it collapses: a rocket is fired into its middle (its exhaust, fireball and the smoke of
// broken blocks put the particle budget to work) and every level is measured over the same
// stretch (the same seed, so the same falling blocks; only the drawing differs). Each level is
// measured in two rounds and the lower median kept, so that a burst of load from elsewhere on
// the machine does not decide the order. 1280 x 720, offscreen (SDL_VIDEODRIVER=offscreen; no
// display needed).
// Figures, for each level L from 0 "VeryLow" to 5 "Ultra":
//   quality_L_submit_cpu      median CPU time of the renderer's frame, measured in a child
//                             process on Mesa's no-op driver (GALLIUM_NOOP=1): our work and the
//                             GL front end in full, the drawing thrown away
//   quality_L_frame_llvmpipe  median time of the renderer's frame on llvmpipe up to glFinish,
//                             as a stand-in for the GPU's cost of the level
//   quality_L_particles       particles drawn in the last measured frame
// and quality_levels_in_order (1 when each level costs at most as much as the next one up,
// in both figures, within kOrderTolerance: neighbouring levels that differ only in what the
// GPU does submit the same work, and their CPU figures differ by noise alone). Prints "name: value unit" lines, then one JSON object.
#include <epoxy/gl.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/OffscreenSession.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/GameComposition.h"
#include "game/PlaySession.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/RecordStorage.h"
#include "weapons/ContactObjects.h"
#include "weapons/ShotController.h"

namespace {

using namespace rubble;
using WallClock = std::chrono::steady_clock;

constexpr int kLevel = 9;            // the 1,008-block skyscraper
constexpr int kCollapseFrames = 20;  // frames from the shot to the measured stretch
constexpr int kMeasuredFrames = 40;
constexpr int kRounds = 2;
constexpr double kOrderTolerance = 0.05;

struct LevelFigures {
  double submit = 0, frame = 0;
  int particles = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One level's run: a fresh game scene, the shot, the collapse, then the measured frames.
bool MeasureLevel(int quality, LevelFigures& out) {
  std::string error;
  auto session = OffscreenSession::Open(1280, 720, error);
  if (!session) {
    std::fprintf(stderr, "bench_quality: %s\n", error.c_str());
    return false;
  }
  Screen::SetSize(1280, 720);
  QualitySettings::SetQualityLevel(quality);
  Random::InitState(7);
  MemoryStorage storage;
  RecordStorage records(storage, "bench");
  RecordingLocalization localization;
  RecordingAnalytics analytics;
  RecordContext context{records, localization, analytics};
  ManualClock clock(1.0 / 60.0);
  ScriptedInput input;
  Scene scene(&clock);
  scene.SetInputSource(&input);
  AddGameSystems(scene, GameSound::Silent);
  Renderer& renderer = session->Attach(scene);
  PlaySession play(scene, context);
  PlayOptions options;
  options.level = kLevel;
  options.weapon = "Rocket";
  if (!play.Start(options, error)) {
    std::fprintf(stderr, "bench_quality: %s\n", error.c_str());
    return false;
  }
  renderer.SetEnabled(false);
  scene.RunFrames(30);
  // Aim at the middle of what the camera sees of the building.
  Camera* camera = Camera::main();
  if (!camera) {
    std::fprintf(stderr, "bench_quality: no play camera shows level %d\n", kLevel);
    return false;
  }
  Vector2 aim{640, 300};
  for (int y = 200; y < 500; y += 20) {
    RaycastHit hit;
    if (Physics::Raycast(camera->ScreenPointToRay(Vector2{640, float(y)}), hit, 1000, play.shots().brickLayer) &&
        BodyObjectOf(*hit.collider)->CompareTag("brick")) {
      aim = {640, float(y)};
      break;
    }
  }
  input.Tap(Time::frameCount() + 1, aim);
  scene.RunFrames(kCollapseFrames);

  std::vector<double> submit, frame;
  for (int i = 0; i < kMeasuredFrames + 5; ++i) {
    renderer.SetEnabled(false);
    scene.RunFrame();
    renderer.SetEnabled(true);
    glFinish();
    auto start = WallClock::now();
    renderer.Render();
    glFinish();
    double ms = std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
    if (i < 5) continue;  // uploads and shader warm-up
    frame.push_back(ms);
    submit.push_back(renderer.stats().cpuMs);
  }
  out = {Median(submit), Median(frame), renderer.stats().particles};
  return true;
}

bool MeasureAll(std::vector<LevelFigures>& out) {
  out.assign(QualitySettings::kLevelCount, {});
  for (int round = 0; round < kRounds; ++round)
    for (int q = 0; q < QualitySettings::kLevelCount; ++q) {
      LevelFigures figures;
      if (!MeasureLevel(q, figures)) return false;
      LevelFigures& kept = out[size_t(q)];
      if (round == 0) {
        kept = figures;
        continue;
      }
      kept.submit = std::min(kept.submit, figures.submit);
      kept.frame = std::min(kept.frame, figures.frame);
    }
  return true;
}

bool AtMost(double lower, double upper) { return lower <= upper * (1 + kOrderTolerance); }

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Log::SetMinimumLevel(LogLevel::Error);
  std::vector<LevelFigures> noop, pipe;
  if (argc > 1 && std::string(argv[1]) == "--submit-only") {
    // The child: the submit figure of each level for the parent.
    if (!MeasureAll(noop)) return 1;
    for (const LevelFigures& f : noop) std::printf("%f\n", f.submit);
    return 0;
  }
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  setenv("GALLIUM_NOOP", "1", 1);
  std::string command = "'" + std::string(self) + "' --submit-only";
  FILE* child = popen(command.c_str(), "r");
  unsetenv("GALLIUM_NOOP");
  noop.assign(QualitySettings::kLevelCount, {});
  bool read = child != nullptr;
  for (LevelFigures& f : noop) read = read && std::fscanf(child, "%lf", &f.submit) == 1;
  if (child) pclose(child);
  if (!read) {
    std::fprintf(stderr, "bench_quality: the no-op driver run failed\n");
    return 1;
  }
  if (!MeasureAll(pipe)) return 1;

  bool inOrder = true;
  for (size_t q = 1; q < pipe.size(); ++q)
    inOrder = inOrder && AtMost(noop[q - 1].submit, noop[q].submit) && AtMost(pipe[q - 1].frame, pipe[q].frame);
  std::string json = "{";
  auto print = [&](const std::string& name, double value, const char* unit) {
    std::printf("%s: %.3f %s\n", name.c_str(), value, unit);
    char item[128];
    std::snprintf(item, sizeof item, "%s\"%s\":%.3f", json.size() > 1 ? "," : "", name.c_str(), value);
    json += item;
  };
  for (size_t q = 0; q < pipe.size(); ++q) {
    const std::string prefix = "quality_" + std::to_string(q) + "_";
    print(prefix + "submit_cpu", noop[q].submit, "ms");
    print(prefix + "frame_llvmpipe", pipe[q].frame, "ms");
    print(prefix + "particles", double(pipe[q].particles), "particles");
  }
  print("quality_levels_in_order", inOrder ? 1 : 0, "bool");
  std::printf("%s}\n", json.c_str());
  return 0;
}
