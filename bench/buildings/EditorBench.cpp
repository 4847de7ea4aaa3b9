// Figures of construction editing, in the real game scene headless (no drawing):
//   editor_frame_mean_ms / _p95_ms / _max_ms   a frame while the editor holds 300 template
//                                              blocks and the selected one is moved every frame
//                                              (a drag done with the transform commands); goal
//                                              under 4 ms
//   leave_editor_ms      from the menu button to the menu: capture, generation of 300 blocks
//                        into breakable ones, joints, saving; goal under 2 s
//   leave_editor_frames  frames of it (the progress status shows in each)
//   progress_frames      frames in which the progress status was shown
// Prints "name: value unit" lines and, last, one JSON object with the same figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "buildings/BuiltInLevels.h"
#include "buildings/ConstructionController.h"
#include "buildings/ConstructionEditor.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "game/GameComposition.h"
#include "game/PlaySession.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/GameData.h"
#include "records/PrefabData.h"
#include "records/RecordStorage.h"
#include "ui/UiController.h"

#include "../support/LargestLevel.h"

namespace {

using namespace rubble;
using WallClock = std::chrono::steady_clock;

double MillisecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

constexpr size_t kBlocks = 300;
constexpr int kDragFrames = 300;

}  // namespace

int main() {
  Log::SetMinimumLevel(LogLevel::Error);
  LevelRecord largest;
  if (!bench::LoadLargestBuiltInLevel(largest)) return 1;

  Screen::SetSize(1280, 720);
  MemoryStorage storage;
  RecordStorage records(storage, "bench");
  RecordingLocalization localization;
  RecordingAnalytics analytics;
  RecordContext context{records, localization, analytics};
  // A returning player: the consent question was answered in an earlier run, so that it does
  // not stand over the editor.
  GameData answered;
  answered.GDPRCheck = false;
  GameData::Save(context, answered);
  ManualClock clock(1.0 / 60.0);
  Scene scene(&clock);
  AddGameSystems(scene, GameSound::Silent);
  PlaySession session(scene, context, "1.0");
  scene.RunFrame();

  // A stored building of 300 template blocks, opened in the editor.
  UiController& ui = session.ui();
  BuildingData building;
  const auto& all = largest.Building.BlockDataTmpList;
  building.BlockDataTmpList.assign(all.begin(), all.begin() + std::ptrdiff_t(std::min(kBlocks, all.size())));
  PrefabData::data->LvlList.Add("bench", std::move(building));
  PrefabData::data->CurrentConstructionLvlIndexKey = "bench";
  ui.constructionControllerScript->IndexOfCurrentKey();
  ui.OpenConstructionPanel();
  ui.EditConstruction();
  scene.RunFrame();
  ConstructionEditor& editor = *ui.constructionEditor;
  GameObject* first = ui.constructionControllerScript->currentLvlTmpGo.front().get();
  editor.ConstructionTap(*first, first->transform().position());
  editor.positionInput->SetTextWithoutNotify("0.5");

  std::vector<double> frames;
  for (int i = 0; i < kDragFrames; ++i) {
    auto start = WallClock::now();
    editor.PushConstruction((i / 20) % 2 == 0 ? "t+" : "t-");
    scene.RunFrame();
    frames.push_back(MillisecondsSince(start));
  }
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
  const double p95 = sorted[sorted.size() * 95 / 100];
  const double worst = sorted.back();

  // Leaving: the menu button saves and generates; the menu shows when it is all done.
  auto start = WallClock::now();
  ui.GoToMenu();
  int leaveFrames = 0, progressFrames = 0;
  while (ui.CurrentScreen() != "menu" && leaveFrames < 100000) {
    scene.RunFrame();
    ++leaveFrames;
    progressFrames += ui.constructionLoadingStatusTMP && ui.constructionLoadingStatusTMP->activeSelf();
  }
  const double leaveMs = MillisecondsSince(start);
  Time::SetTimeScale(1);
  const BuildingData* saved = PrefabData::data->LvlList.Find("bench");
  const bool joined = saved && saved->BlockDataList && saved->BlockDataList->size() == kBlocks;

  std::printf("editor_blocks: %zu blocks\n", kBlocks);
  std::printf("editor_frame_mean_ms: %.3f ms\n", mean);
  std::printf("editor_frame_p95_ms: %.3f ms\n", p95);
  std::printf("editor_frame_max_ms: %.3f ms\n", worst);
  std::printf("leave_editor_ms: %.1f ms\n", leaveMs);
  std::printf("leave_editor_frames: %d frames\n", leaveFrames);
  std::printf("progress_frames: %d frames\n", progressFrames);
  std::printf("building_generated: %d\n", joined ? 1 : 0);
  std::printf(
      "{\"editor_blocks\": %zu, \"editor_frame_mean_ms\": %.3f, \"editor_frame_p95_ms\": %.3f, "
      "\"editor_frame_max_ms\": %.3f, \"leave_editor_ms\": %.1f, \"leave_editor_frames\": %d, "
      "\"progress_frames\": %d, \"building_generated\": %d}\n",
      kBlocks, mean, p95, worst, leaveMs, leaveFrames, progressFrames, joined ? 1 : 0);
  return joined ? 0 : 1;
}
