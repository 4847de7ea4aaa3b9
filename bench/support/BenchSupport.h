#pragma once
// Pieces the scenario benchmarks share: holding the process to a few cores, record files in
// memory, starting a built-in level, timing each physics step between two systems added before
// and after the physics world, and aiming at a building.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneSystem.h"
#include "game/PlaySession.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/RecordStorage.h"
#include "weapons/ContactObjects.h"
#include "weapons/ShotController.h"

namespace rubble::bench {

// The text after `name` on the command line (`--level 9`), or null when it is not given.
inline const char* OptionText(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], name)) return argv[i + 1];
  return nullptr;
}

// A whole number after `name`, at least 1; `fallback` when it is not given.
inline int CountOption(int argc, char** argv, const char* name, int fallback) {
  const char* text = OptionText(argc, argv, name);
  return text ? std::max(1, std::atoi(text)) : fallback;
}

// Keeps the process on the first `cores` processors it may use; the number it got.
inline int HoldToCores(int cores) {
  cpu_set_t allowed, chosen;
  CPU_ZERO(&chosen);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &chosen);
      ++taken;
    }
  return sched_setaffinity(0, sizeof chosen, &chosen) == 0 ? taken : 0;
}

// Record files in memory, with the services a game session reads and reports through.
struct MemoryRecords {
  MemoryRecords() : records(storage, "bench"), context{records, localization, analytics} {}
  MemoryStorage storage;
  RecordStorage records;
  RecordingLocalization localization;
  RecordingAnalytics analytics;
  RecordContext context;
};

// A game session playing built-in level `level` (from 1) with `weapon`; a level that does not
// start ends the program with its error.
inline std::unique_ptr<PlaySession> StartLevel(Scene& scene, RecordContext& context, int level, const std::string& weapon) {
  auto play = std::make_unique<PlaySession>(scene, context);
  PlayOptions options;
  options.level = level;
  options.weapon = weapon;
  std::string error;
  if (!play->Start(options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return play;
}

// Brackets the physics world's step: one added before it (opening) and one after it, given the
// opener, so together they time each step (collision moments included) on the wall clock.
class StepClock final : public SceneSystem {
 public:
  StepClock(bool start, StepClock* opener) : start_(start), opener_(opener) {}
  void PhysicsStep(float) override {
    if (start_)
      began = std::chrono::steady_clock::now();
    else
      steps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opener_->began).count());
  }
  std::chrono::steady_clock::time_point began;
  std::vector<double> steps;

 private:
  bool start_;
  StepClock* opener_;
};

// Screen points whose rays from the main camera meet a block, spread over the building's face.
inline std::vector<Vector2> BrickTargets(const PlaySession& play, int count) {
  std::vector<Vector2> found;
  Camera* camera = Camera::main();
  for (int y = 120; y < 700 && int(found.size()) < count * 4; y += 37)
    for (int x = 420; x < 860 && int(found.size()) < count * 4; x += 53) {
      RaycastHit hit;
      if (Physics::Raycast(camera->ScreenPointToRay(Vector2{float(x), float(y)}), hit, 1000, play.shots().brickLayer) &&
          BodyObjectOf(*hit.collider)->CompareTag("brick"))
        found.push_back({float(x), float(y)});
    }
  std::vector<Vector2> spread;
  for (int i = 0; i < count && !found.empty(); ++i) spread.push_back(found[size_t(i) * found.size() / size_t(count)]);
  return spread;
}

}  // namespace rubble::bench
