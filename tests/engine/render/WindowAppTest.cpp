#include "engine/app/WindowApp.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

namespace rubble::testing {
namespace {

namespace fs = std::filesystem;

// Notes the touches each frame brings.
class TouchLog final : public Component {
 public:
  std::vector<Touch> touches;
  void Update() override {
    for (int i = 0; i < Input::touchCount(); ++i) touches.push_back(Input::GetTouch(i));
  }
};

void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void OpenOffscreen(WindowApp& app, int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions options;
  options.offscreen = true;
  options.width = width;
  options.height = height;
  std::string error;
  ASSERT_TRUE(app.Open(options, error)) << error;
}

// The desktop loop end to end on the offscreen driver: pointer events become touches in
// screen pixels, F12 writes a picture, Esc calls the back action, closing the window ends Run.
TEST(WindowApp, LoopTurnsEventsIntoTouchesKeysAndPictures) {
  fs::path folder = fs::temp_directory_path() / ("rubble-app-" + std::to_string(::getpid())) / "new";
  WindowApp app;
  ASSERT_NO_FATAL_FAILURE(OpenOffscreen(app, 200, 100));
  app.SetScreenshotFolder(folder.string());
  {
    Scene scene(&app.clock());
    Renderer& renderer = app.Attach(scene);
    EXPECT_TRUE(renderer.ok());
    EXPECT_EQ(scene.inputSource(), &app.input());
    GameObject& camera = scene.CreateObject("camera");
    camera.AddComponent<Camera>();
    TouchLog& log = camera.AddComponent<TouchLog>();
    int backs = 0;
    app.SetBackAction([&] { ++backs; });
    std::string keys;
    app.SetKeyAction([&](char c) { keys += c; });

    PushMouse(SDL_MOUSEBUTTONDOWN, 20, 10);
    EXPECT_EQ(app.Run(scene, 1), 0);
    PushMouse(SDL_MOUSEBUTTONUP, 20, 10);
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_F12);
    PushKey(SDLK_2);
    PushKey(SDLK_SPACE);
    PushKey(SDLK_F1);  // not a printable key: not passed on
    app.Run(scene, 2);
    EXPECT_EQ(keys, "2 ");
    ASSERT_EQ(log.touches.size(), 2u);
    EXPECT_EQ(log.touches[0].phase, TouchPhase::Began);
    // Window point (20, 10) from the top is pixel (20, 89) from the bottom; its centre.
    EXPECT_EQ(log.touches[0].position, Vector2(20.5f, 89.5f));
    EXPECT_EQ(log.touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(backs, 1);
    ASSERT_FALSE(app.lastScreenshot().empty());
    EXPECT_TRUE(fs::exists(app.lastScreenshot()));
    EXPECT_EQ(fs::path(app.lastScreenshot()).parent_path(), folder);
    EXPECT_EQ(Screen::width(), 200);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.Run(scene, 1000), 0) << "returns once the window is closed";
  }
  fs::remove_all(folder.parent_path());
}

void PushDrop(const char* path) {
  SDL_Event e{};
  e.type = SDL_DROPFILE;
  e.drop.file = SDL_strdup(path);  // freed by whoever takes the event, as SDL's own drops are
  SDL_PushEvent(&e);
}

// Files dropped onto the window reach the drop action between frames, each path whole and in
// the order dropped; without an action a drop is let go.
TEST(WindowApp, DroppedFilesReachTheDropAction) {
  WindowApp app;
  ASSERT_NO_FATAL_FAILURE(OpenOffscreen(app, 160, 90));
  Scene scene(&app.clock());
  app.Attach(scene);
  PushDrop("/tmp/nobody reads this.rubble-building");
  app.Run(scene, 1);  // no action yet
  std::vector<std::string> dropped;
  app.SetDropAction([&](const std::string& path) { dropped.push_back(path); });
  PushDrop("/home/player/My Towers/tower 2.rubble-building");
  PushDrop("/home/player/notes.txt");
  app.Run(scene, 1);
  EXPECT_EQ(dropped, (std::vector<std::string>{"/home/player/My Towers/tower 2.rubble-building", "/home/player/notes.txt"}));
}

}  // namespace
}  // namespace rubble::testing
