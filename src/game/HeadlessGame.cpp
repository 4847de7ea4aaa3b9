/*
 * Steps the game on a manual clock without a window. Options are read first, then one scene is
 * built, run for the requested frames and summed up as a JSON line. The level and game branches
 * fill `run`, and the control, script and summary steps afterwards work on what it holds. The
 * frame callbacks enable drawing just for frames that become pictures, and write the script's
 * pictures once a frame is done.
 */
#include "game/HeadlessGame.h"

#include <cstdio>
#include <memory>
#include <string>

#include "content/SceneBuilder.h"
#include "engine/app/DemoScene.h"
#include "engine/app/FrameSize.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/OffscreenSession.h"
#include "engine/app/RunSummary.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "game/ControlOption.h"
#include "game/GalleryScene.h"
#include "game/GameComposition.h"
#include "game/GameOptions.h"
#include "game/GameScript.h"

namespace rubble {

int RunHeadlessGame(CommandLine& options) {
  auto frames = options.Integer("frames");
  // Zero frames pass here and are refused further down when --screenshot is given. The upper bound
  // keeps the count within an int for the casts below.
  if (!options.error().empty() || !frames || *frames < 0 || *frames > 10'000'000) {
    std::fprintf(stderr, "rubble: --headless needs --frames N with N from 0 to 10000000%s%s\n",
                 options.error().empty() ? "" : ": ", options.error().c_str());
    return 2;
  }
  FrameSize size;
  std::string error;
  if (!ReadFrameSize(options, size, error)) return RefuseOptions(error);
  std::string sceneName(options.Value("scene").value_or("game"));
  if (sceneName != "game" && sceneName != "demo" && sceneName != "catalogue" && sceneName != "widgets")
    return RefuseOptions("--scene takes \"game\", \"demo\", \"catalogue\" or \"widgets\", not \"" + sceneName + "\"");
  PlayRequest request;
  if (options.Has("level") && !ReadPlayRequest(options, size, false, request, error)) return RefuseOptions(error);
  ScriptOptions extras;
  if (!extras.Read(options, int(*frames), error)) return RefuseOptions(error);
  ControlOption control;
  if (!control.Read(options, error)) return RefuseOptions(error);
  Screen::SetSize(size.width, size.height);
  auto screenshot = options.Value("screenshot");
  if (screenshot && *frames < 1)
    return RefuseOptions("--screenshot needs at least one frame to render (--frames 1 or more)");
  Log::SetConsoleEnabled(true);
  // Only a run that writes a picture makes a GL context (offscreen, no display needed).
  std::unique_ptr<OffscreenSession> offscreen;
  // Stays null in a run without pictures, and then no frame callbacks are installed. Declared
  // before the scene, the session is destroyed after it.
  if ((screenshot || extras.NeedsPictures()) && !(offscreen = OffscreenSession::Open(size.width, size.height, error))) {
    std::fprintf(stderr, "rubble: cannot render offscreen: %s\n", error.c_str());
    return 1;
  }
  HeadlessRunner runner;
  GameRun run;  // outlives the scene: its services are the scene's record files
  GalleryRun gallery;
  Scene scene(&runner.clock());
  ScriptRun scripted(extras, DataFolder(options));  // after the scene: its driver and phrase link go first
  bool picturesWritten = true;
  if (offscreen) {
    Renderer* renderer = &offscreen->Attach(scene);
    // `index` counts from 0 but script frames from 1: with --frames 100 the --screenshot picture
    // is drawn at index 99, and a script picture for frame 40 at index 39.
    runner.SetBeforeFrame([renderer, &scripted, last = bool(screenshot)](int index, int count) {
      renderer->SetEnabled((last && index == count - 1) || scripted.DrawsFrame(index + 1));
    });
    // WritePictures stands left of && so that it still runs after an earlier failure, while one
    // failure keeps the flag false to the end.
    runner.SetAfterFrame([&](int, int) { picturesWritten = scripted.WritePictures(*offscreen) && picturesWritten; });
  }
  // --level takes precedence over --scene, whose value has still been checked above.
  if (options.Has("level")) {
    AddGameSystems(scene, GameSound::Silent);
    // A scripted run plays the --tap taps through the script's fingers.
    ScriptedInput* tapInput = extras.script ? nullptr : &runner.input();
    if (!StartPlay(request, scene, tapInput, DataFolder(options), run, error)) return RefuseOptions(error);
  } else if (sceneName == "game") {
    AddGameSystems(scene, GameSound::Silent);
    StartGame(scene, DataFolder(options), run);
  } else if (sceneName == "catalogue") {
    SceneBuilder::BuildCatalogueScene(scene);
  } else if (sceneName == "widgets") {
    BuildGalleryScene(scene, options, gallery);
  } else {
    BuildDemoScene(scene);
  }
  control.Apply(run);
  scripted.Attach(scene, run);
  scripted.StartHeadless(scene, runner, run, request.play.taps);
  HeadlessResult result = runner.Run(scene, int(*frames));
  // A failed script ends the run before the summary, so no JSON line is printed.
  if (scripted.failed()) return RefuseOptions(scripted.error());
  RunSummary summary;
  HeadlessRunner::Describe(result, summary);
  if (run.session) run.session->Describe(summary);
  // Saves that never reached the disk (a read-only or full data folder): a headless run
  // would otherwise end as if the player's files were safe.
  if (run.services) summary.Set("saveErrors", (long long)run.services->records.saveErrors());
  DescribeShowcase(summary);
  scripted.Describe(run, run.session ? "play" : sceneName, summary);
  // True without --screenshot, where WritePng is not called; with it, `offscreen` was opened above
  // and is not null.
  bool pictureWritten = !screenshot || offscreen->WritePng(*screenshot, &error);
  // The key is absent when no screenshot was requested and empty when writing it failed.
  if (screenshot) summary.Set("screenshot", pictureWritten ? std::string_view(*screenshot) : std::string_view(""));
  std::fflush(stderr);
  std::printf("%s\n", summary.ToJson().c_str());
  // The summary is already out by now, so a failed picture shows in the exit status as 1.
  return pictureWritten && picturesWritten ? 0 : 1;
}

}  // namespace rubble
