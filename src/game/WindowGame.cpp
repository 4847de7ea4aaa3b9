#include "game/WindowGame.h"

#include <cstdio>
#include <string>

#include "engine/app/DemoScene.h"
#include "engine/app/FrameSize.h"
#include "engine/app/WindowApp.h"
#include "engine/scene/Scene.h"
#include "game/GalleryScene.h"
#include "game/GameComposition.h"
#include "game/GameOptions.h"

namespace rubble {

namespace {

int Refuse(const std::string& error) {
  std::fprintf(stderr, "rubble: %s\n", error.c_str());
  return 2;
}

// Keys of a played level: 1 to 5 pick the weapon, space presses the detonation button (for
// the charges and the earthquake).
void BindPlayKeys(WindowApp& app, PlaySession& session) {
  app.SetKeyAction([&session](char key) {
    static const char* const weapons[] = {"Sphere", "Rocket", "c4", "robot", "earthquake"};
    if (key >= '1' && key <= '5')
      session.SelectWeapon(weapons[key - '1']);
    else if (key == ' ')
      session.PressDetonation();
  });
}

}  // namespace

int RunWindowGame(CommandLine& options) {
  FrameSize size;
  std::string error;
  if (!ReadFrameSize(options, size, error)) return Refuse(error);
  PlayRequest request;
  if (options.Has("level") && !ReadPlayRequest(options, size, true, request, error)) return Refuse(error);
  if (!Window::DisplayAvailable(error)) {
    std::fprintf(stderr, "rubble: %s; run 'rubble --headless --frames N' instead\n", error.c_str());
    return 1;
  }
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
  app.Attach(scene);
  if (options.Has("level")) {
    AddGameSystems(scene, GameSound::Device);
    if (!StartPlay(request, scene, nullptr, DataFolder(options), run, error)) return Refuse(error);
    BindPlayKeys(app, *run.session);
  } else if (options.Value("scene").value_or("") == "widgets") {
    BuildGalleryScene(scene, options, gallery);
  } else {
    BuildDemoScene(scene);
  }
  return app.Run(scene);
}

}  // namespace rubble
