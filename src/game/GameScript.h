#pragma once
// The run's script and language options, and what they attach to a run:
//   --script FILE    timed inputs played through the real input and UI paths (ScriptFile has
//                    the verbs); headless and in the window
//   --language NAME  the interface language for this run and the next ones, as choosing it on
//                    the options panel would (a language with a phrase table: English, Russian)
// and the game's key bindings and phrase connection, which the window and the headless run
// share.
//
//   ScriptOptions extras;                                   // 1. with the other options
//   if (!extras.Read(options, frames, error)) ... exit 2    //    (the script is parsed whole)
//   GameRun run;
//   Scene scene(&clock);
//   ScriptRun scripted(extras, dataFolder);                 // 2. after the scene: goes first
//   ... build the scene, start play ...
//   scripted.Attach(scene, run);                            // 3. language, phrases, screen
//   scripted.StartHeadless(scene, runner, run, taps, dataFolder)
//     or scripted.StartWindow(scene, app)                   // 4. the script's input
//   ... run ...
//   if (scripted.failed()) ... print scripted.error(), exit 2
//   scripted.Describe(run, fallbackScreen, summary);        // "screen", "language"
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/KeyRouter.h"
#include "engine/app/RunSummary.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptFile.h"
#include "game/GameComposition.h"

namespace rubble {

class DesktopStorage;
class DesktopLocalization;
class HeadlessRunner;
class Localization;
class OffscreenSession;
class Scene;
class WindowApp;

std::vector<OptionSpec> ScriptOptionSpecs();

// The game's desktop keys, bound the same way on the window's KeyRouter and on a scripted
// headless run's, so `key` lines reach what the player's keys reach. Every binding of the game
// goes here. A played level: 1 to 5 pick the weapon, Space presses the detonation button (for
// the charges and the earthquake), R starts the instant replay and ends it again.
void BindGameKeys(KeyRouter& keys, GameRun& run);

// A file dropped onto the game (the window's drop events and scripted `drop` lines): the game
// flow imports a building file and notes anything else.
void DropOnGame(GameRun& run, const std::string& path);

// Gives the scene's UI (when it has one) its phrases from `localization`, with the service's
// tokens filled, and refreshes its texts whenever the service refreshes. Returns the listener
// handle to remove when the scene goes (0 when the scene has no UI).
int ConnectPhrases(Scene& scene, Localization& localization);

// The summary's name of a screen ("menu", "levels", "play", "physics", "options",
// "construction", "editor", ...) for the name UiController::CurrentScreen gives it.
std::string SummaryScreenName(const std::string& flowScreen);

struct ScriptOptions {
  std::optional<ScriptFile> script;
  std::string language;  // empty: the saved one

  // `frames`: the headless run's frame count (a line after it is refused); -1 in the window.
  // False with a one-line `error` for an unreadable or malformed script or an unknown language.
  bool Read(const CommandLine& options, int frames, std::string& error);
  // The script takes pictures (screenshot lines, F12): a headless run needs an offscreen context.
  bool NeedsPictures() const { return script && script->HasScreenshots(); }
};

class ScriptRun {
 public:
  // Keeps --language in the data folder at once, so that the services made next start in it.
  ScriptRun(const ScriptOptions& options, std::string dataFolder);
  ~ScriptRun();
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;

  // After the scene is built (and its level started): the language of --language again (a
  // first start sets English when it makes the records; the flow's translated tokens are
  // made anew then), the UI's phrases for a scene without a play session (the session links
  // its own), and GameRun::currentScreen from the flow when unset.
  // Runs without record services get a localization of their own on the data folder.
  void Attach(Scene& scene, GameRun& run);
  // Headless: the script's fingers, the --tap taps and the keys go through a TouchEmulator
  // and a KeyRouter of the run's own (with the play keys), made the runner's input; F12 and
  // screenshot lines are written by WritePictures; a failing line stops the runner. Nothing
  // without a script.
  void StartHeadless(Scene& scene, HeadlessRunner& runner, GameRun& run, const std::vector<ScriptedTap>& taps);
  // Window: the script drives the window's own pointer and keys; screenshot lines are the
  // window's screenshots; a failing line closes the window. Nothing without a script.
  void StartWindow(Scene& scene, WindowApp& app);

  // Headless: frame `frame` must be drawn (it has a picture to write).
  bool DrawsFrame(int frame) const { return pictureFrames_.count(frame) > 0; }
  // Headless, after a frame: writes its pictures; false (with a log line) when one failed.
  bool WritePictures(OffscreenSession& offscreen);

  bool failed() const { return driver_ && driver_->failed(); }
  std::string error() const { return driver_ ? driver_->error() : std::string(); }
  // "screen": the flow's screen (GameRun::currentScreen), else `fallbackScreen`; "language".
  void Describe(const GameRun& run, const std::string& fallbackScreen, RunSummary& summary) const;

 private:
  const ScriptOptions& options_;
  std::string dataFolder_;
  Scene* scene_ = nullptr;
  Localization* localization_ = nullptr;
  int phraseListener_ = 0;
  std::unique_ptr<DesktopStorage> ownStorage_;
  std::unique_ptr<DesktopLocalization> ownLocalization_;
  KeyRouter keys_;
  std::unique_ptr<TouchEmulator> pointer_;
  std::unique_ptr<ScriptDriver> driver_;
  std::set<int> pictureFrames_;
  std::vector<std::string> pendingPictures_;
};

}  // namespace rubble
