#pragma once
// The game put together: the scene's systems with the one physics configuration every game
// scene uses, the record services of the data folder, and the game scene on the main menu or in play of one
// level.
//
//   GameRun run;                               // declared before the scene: outlives it
//   Scene scene(&clock);
//   AddGameSystems(scene, GameSound::Device);  // physics (game settings) and audio
//   if (!StartPlay(request, scene, input, dataFolder, run, error)) ...
#include <functional>
#include <memory>
#include <string>

#include "content/MenuShowcase.h"
#include "engine/app/RunSummary.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NoticeBanner.h"
#include "game/DesktopServices.h"
#include "game/GameOptions.h"
#include "game/PlaySession.h"

namespace rubble {

enum class GameSound { Silent, Device };

// Adds the physics world with SceneBuilder::GamePhysicsSettings() and the audio system (the
// sound device, or silence), unless the scene has them already.
void AddGameSystems(Scene& scene, GameSound sound);

struct GameRun {
  std::unique_ptr<DesktopServices> services;  // made before the scene's objects, kept after them
  std::unique_ptr<PlaySession> session;
  // The screen shown now, for the run's summary: "menu", "levels", "play", "physics",
  // "options", "construction", "editor", "help", "age", "consent". Set by the screen flow;
  // unset, a level run reports "play".
  std::function<std::string()> currentScreen;
  // The background music (content/MenuShowcase.h); the menu's attract scene is the session's.
  Ref<MusicController> music;
};

// The on-screen notices about the player's files (RecordStorage::SetNoticeHandler): a
// NoticeBanner on a new object of the scene, given every notice the records have or will
// have. StartPlay calls it; the screens' start sequence calls it once the services exist.
NoticeBanner& ShowFileNotices(Scene& scene, RecordStorage& records);

// Adds "showcaseThrows" (balls the attract scene threw since start) and "qualityLevel".
void DescribeShowcase(RunSummary& summary);

// Makes the record services for `dataFolder` (the graphics quality level is read from and kept
// in its file there), the whole game scene on the main menu (with the menu showcase) and the
// music player. The scene has its systems already.
void StartGame(Scene& scene, const std::string& dataFolder, GameRun& run);

// As StartGame, seeding the random source, then starts the level the way a player does and
// scripts the taps and presses into `input` (when given). False with a one-line `error` when
// the level or weapon is refused.
bool StartPlay(const PlayRequest& request, Scene& scene, ScriptedInput* input, const std::string& dataFolder,
               GameRun& run, std::string& error);

}  // namespace rubble
