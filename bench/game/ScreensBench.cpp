// How long a player waits: from the program's start (nothing built yet) to the main menu's
// first drawn frame, and from the press of the level panel's play button to the first drawn
// frame of play on the skyscraper (1,008 blocks). The frames are rendered offscreen at
// 1280 x 720 with the UI, on a manual clock; the record files go to a fresh temporary folder.
// Goals: under 1.5 s and under 0.3 s. The menu's figure is also given in its parts: opening
// the offscreen context, building the game scene (content, sounds, music, levels, panels) and
// drawing the first frame.
// Prints "name: value unit" lines and, last, one JSON object with the same figures.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/OffscreenSession.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameComposition.h"
#include "game/PlaySession.h"
#include "ui/UiController.h"

namespace {

using namespace rubble;
using WallClock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kBlocks = 1008;

double SecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

}  // namespace

int main() {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("rubble-screens-bench-" + std::to_string(::getpid()))).string();
  std::string error;
  const auto programStart = WallClock::now();
  Screen::SetSize(kWidth, kHeight);
  auto offscreen = OffscreenSession::Open(kWidth, kHeight, error);
  if (!offscreen) {
    std::fprintf(stderr, "cannot render offscreen: %s\n", error.c_str());
    return 1;
  }
  const double openSeconds = SecondsSince(programStart);
  ManualClock clock(1.0 / 60.0);
  GameRun run;
  {
    Scene scene(&clock);
    offscreen->Attach(scene);
    AddGameSystems(scene, GameSound::Silent);
    const auto building = WallClock::now();
    StartGame(scene, folder, run);
    const double buildSeconds = SecondsSince(building);
    const auto firstFrame = WallClock::now();
    scene.RunFrame();  // the menu's first frame, drawn
    const double frameSeconds = SecondsSince(firstFrame);
    const double menuSeconds = SecondsSince(programStart);

    UiController& ui = run.session->ui();
    int level = -1;
    for (size_t i = 0; i < ui.LvlList.size(); ++i)
      if (ui.LvlList[i].BlocksCount == kBlocks) level = int(i);
    if (level < 0) {
      std::fprintf(stderr, "no built-in level has %d blocks\n", kBlocks);
      return 1;
    }
    ui.startBtn->Click();
    scene.RunFrame();
    ui.HideSelectedLevel();
    ui.selectedLevelIndex = level;
    ui.ShowSelectedLevel();
    scene.RunFrame();
    const auto pressed = WallClock::now();
    ui.startlvlPanelBtn->Click();
    scene.RunFrame();  // the first frame of play, drawn
    const double playSeconds = SecondsSince(pressed);
    // A first start asks the consent question over the play screen, on the level just built.
    const std::string screen = ui.CurrentScreen();
    const bool playing = (screen == "play" || screen == "consent") && ui.levelInstance;

    std::printf("menu_first_frame: %.3f s\n", menuSeconds);
    std::printf("menu_first_frame_goal: 1.5 s\n");
    std::printf("offscreen_open: %.3f s\n", openSeconds);
    std::printf("game_scene_build: %.3f s\n", buildSeconds);
    std::printf("menu_frame_draw: %.3f s\n", frameSeconds);
    std::printf("play_first_frame: %.3f s\n", playSeconds);
    std::printf("play_first_frame_goal: 0.3 s\n");
    std::printf("play_level_blocks: %d blocks\n", ui.LvlList[size_t(level)].BlocksCount);
    std::printf("{\"menu_first_frame_s\": %.3f, \"menu_first_frame_goal_s\": 1.5, \"offscreen_open_s\": %.3f, "
                "\"game_scene_build_s\": %.3f, \"menu_frame_draw_s\": %.3f, \"play_first_frame_s\": %.3f, "
                "\"play_first_frame_goal_s\": 0.3, \"play_level_blocks\": %d, \"playing\": %s}\n",
                menuSeconds, openSeconds, buildSeconds, frameSeconds, playSeconds, ui.LvlList[size_t(level)].BlocksCount,
                playing ? "true" : "false");
    run.session.reset();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
