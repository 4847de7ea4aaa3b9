// Figures of the buildings subsystem, in a headless game scene:
//   level_place_ms          placing and joining the largest built-in level (PlaceLevel: the
//                           copy, its bodies and joints brought into the physics world);
//                           goal under 50 ms for 1,000 blocks
//   level_place_frame_ms    the same plus the whole frame that follows (first physics step)
//   stored_play_ms          PlayCurrentBuilding of the same building from the building store
//   generation_frames       frames from StartGeneration of a 300-block user building until its
//                           joints are stored (slices of 7 blocks, activation, settle, capture)
//   generation_ms           wall time of those frames
// Prints "name: value unit" lines and, last, one JSON object with the same figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "buildings/BuiltInLevels.h"
#include "buildings/ConstructionController.h"
#include "content/SceneBuilder.h"
#include "content/SceneObjects.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/RecordStorage.h"
#include "ui/LevelList.h"

#include "../support/LargestLevel.h"

namespace {

using namespace rubble;
using WallClock = std::chrono::steady_clock;

double MillisecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Game {
  Game() : clock(0.02), scene(&clock), records(storage, "bench"), context{records, localization, analytics} {
    scene.AddSystem<PhysicsWorld>(SceneBuilder::GamePhysicsSettings());
    scene.AddSystem<AudioSystem>();
    templates = SceneBuilder::BuildTemplates(scene);
    lists = SceneBuilder::MakeConstructionLists(templates);
    MakeGround(scene);
    GameObject& holder = scene.CreateObject("constructionController");
    controller = &holder.AddComponent<ConstructionController>(&context);
    static_cast<ConstructionTemplateLists&>(*controller) = lists;
    controller->massScale = controller->connectedMassScale = 1;
    scene.RunFrame();
  }
  ManualClock clock;
  Scene scene;
  MemoryStorage storage;
  RecordStorage records;
  RecordingLocalization localization;
  RecordingAnalytics analytics;
  RecordContext context;
  ContentTemplates templates;
  ConstructionTemplateLists lists;
  ConstructionController* controller = nullptr;
};

}  // namespace

int main() {
  Log::SetMinimumLevel(LogLevel::Error);
  LevelRecord largest;
  if (!bench::LoadLargestBuiltInLevel(largest)) return 1;

  // Placing the largest level: copy, joints, bodies in the world, asleep.
  std::vector<double> place, placeFrame, play;
  {
    Game game;
    std::vector<LvlConstructorElements> list{MakeLevelEntry(game.scene, game.lists.playBlocksDictionary, largest)};
    for (int run = 0; run < 7; ++run) {
      auto start = WallClock::now();
      GameObject* level = PlaceLevel(game.scene, list, 0);
      place.push_back(MillisecondsSince(start));
      game.scene.RunFrame();
      placeFrame.push_back(MillisecondsSince(start));
      game.scene.Destroy(*level);
      game.scene.RunFrame();
    }

    BuildingData building = largest.Building;
    game.controller->prefabData->LvlList.Add("largest", building);
    game.controller->prefabData->CurrentConstructionLvlIndexKey = "largest";
    for (int run = 0; run < 7; ++run) {
      auto start = WallClock::now();
      game.controller->PlayCurrentBuilding();
      Time::SetTimeScale(1);
      game.scene.RunFrame();
      play.push_back(MillisecondsSince(start));
      game.controller->DestroyBricks();
      game.scene.RunFrame();
    }
  }

  // Generating a 300-block user building: the first 300 template blocks of the largest level.
  int frames = 0;
  double generationMs = 0;
  {
    Game game;
    BuildingData building;
    building.BlockDataTmpList.assign(largest.Building.BlockDataTmpList.begin(),
                                     largest.Building.BlockDataTmpList.begin() +
                                         std::min<std::ptrdiff_t>(300, std::ptrdiff_t(largest.Building.BlockDataTmpList.size())));
    game.controller->prefabData->LvlList.Add("user", std::move(building));
    game.controller->prefabData->CurrentConstructionLvlIndexKey = "user";
    const BuildingData* stored = game.controller->prefabData->LvlList.Find("user");
    auto start = WallClock::now();
    game.controller->StartGeneration();
    while (!stored->BlockDataList && frames < 10000) {
      game.scene.RunFrame();
      ++frames;
    }
    generationMs = MillisecondsSince(start);
    Time::SetTimeScale(1);
  }

  const int blocks = largest.BlocksCount;
  std::printf("level_blocks: %d blocks\n", blocks);
  std::printf("level_place_ms: %.2f ms\n", Median(place));
  std::printf("level_place_frame_ms: %.2f ms\n", Median(placeFrame));
  std::printf("stored_play_ms: %.2f ms\n", Median(play));
  std::printf("generation_frames: %d frames\n", frames);
  std::printf("generation_ms: %.1f ms\n", generationMs);
  std::printf("{\"level_blocks\": %d, \"level_place_ms\": %.2f, \"level_place_frame_ms\": %.2f, \"stored_play_ms\": %.2f, "
              "\"generation_frames\": %d, \"generation_ms\": %.1f}\n",
              blocks, Median(place), Median(placeFrame), Median(play), frames, generationMs);
  return 0;
}
