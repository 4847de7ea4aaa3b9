/*
 * Plays the game in a desktop window. Options are read before the display is touched, then the
 * window opens, a scene is built on its clock, and keys, dropped files, quitting and screenshot
 * notes are connected to `run`. Control and script settings go on last, just before the window's
 * loop takes over until it ends.
 */
#include "game/WindowGame.h"

#include <cstdio>
#include <string>

#include "engine/app/FrameSize.h"
#include "engine/app/WindowApp.h"
#include "engine/scene/Scene.h"
#include "game/ControlOption.h"
#include "game/GalleryScene.h"
#include "game/GameComposition.h"
#include "game/GameOptions.h"
#include "game/GameScript.h"
#include "ui/UiController.h"

namespace rubble {

int RunWindowGame(CommandLine& options) {
  FrameSize size;
  std::string error;
  if (!ReadFrameSize(options, size, error)) return RefuseOptions(error);
  PlayRequest request;
  if (options.Has("level") && !ReadPlayRequest(options, size, true, request, error)) return RefuseOptions(error);
  ScriptOptions extras;
  // The frame count of -1 tells the script reader that a window run has no last frame to check
  // lines against.
  if (!extras.Read(options, -1, error)) return RefuseOptions(error);
  ControlOption control;
  if (!control.Read(options, error)) return RefuseOptions(error);
  if (!Window::DisplayAvailable(error)) {
    std::fprintf(stderr, "rubble: %s; run 'rubble --headless --frames N' instead\n", error.c_str());
    return 1;
  }
  // Declared before the scene, which runs on its clock, so the window outlives it.
  WindowApp app;
  WindowOptions window;
  window.width = size.width;
  window.height = size.height;
  if (!app.Open(window, error)) {
    std::fprintf(stderr, "rubble: %s; run 'rubble --headless --frames N' instead\n", error.c_str());
    return 1;
  }
  if (auto dir = options.Value("data-dir")) app.SetScreenshotFolder(*dir);
  GameRun run;  // outlives the scene: its services are the scene's record files
  GalleryRun gallery;
  Scene scene(&app.clock());
  ScriptRun scripted(extras, DataFolder(options));  // after the scene: its driver and phrase link go first
  app.Attach(scene);
  if (options.Has("level")) {
    AddGameSystems(scene, GameSound::Device);
    if (!StartPlay(request, scene, nullptr, DataFolder(options), run, error)) return RefuseOptions(error);
  } else if (options.Value("scene").value_or("") == "widgets") {
    // `run` is not passed here, so the gallery has no session and skips the session wiring below.
    // Scene names other than \"widgets\" start the normal game.
    BuildGalleryScene(scene, options, gallery);
  } else {
    AddGameSystems(scene, GameSound::Device);
    StartGame(scene, DataFolder(options), run);
  }
  BindGameKeys(app.keys(), run);
  app.SetDropAction([&run](const std::string& path) { DropOnGame(run, path); });
  if (run.session) {
    run.session->ui().quitApplication = [&app] { app.Quit(); };
    // F12 tells where the picture went, or that it failed.
    app.SetScreenshotListener([note = run.session->panels().note](const std::string& path, bool saved) {
      if (!note) return;
      constexpr float kNoteSeconds = 4;
      if (saved)
        note->Show("MsgScreenshotSaved", kNoteSeconds, "Path", path);
      else
        note->Show("MsgScreenshotFailed", kNoteSeconds);
    });
  }
  // These steps come after the scene branches because they act on what those put into `run`.
  control.Apply(run);
  scripted.Attach(scene, run);
  scripted.StartWindow(scene, app);
  int status = app.Run(scene);
  // A failing script line closes the window, so Run returns normally; the script's error then
  // replaces its status.
  if (scripted.failed()) return RefuseOptions(scripted.error());
  return status;
}

}  // namespace rubble
