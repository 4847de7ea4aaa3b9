#pragma once
// The desktop game: the window with its GL context, ImGui, and the main loop on a SteadyClock.
//
//   WindowApp app;                              // 1. the window first
//   if (!app.Open(options, error)) ...          //    (fails without a display)
//   Scene scene(&app.clock());                  // 2. the scene, on the app's clock
//   Renderer& renderer = app.Attach(scene);     // 3. pointer input and the renderer
//   BuildTheScene(scene);
//   app.SetBackAction([&] { flow.Back(); });    // what Esc does (default: quit)
//   return app.Run(scene);                      // until the window closes or Quit()
// Declared in this order, the scene goes before the app, as the renderer needs.
//
// Each frame: window events (pointer events become touches through TouchEmulator; keys go
// to the app's KeyRouter: Esc = back action, F11 = full screen, F12 = screenshot, the rest to
// the game's key handler; a dropped file to the drop action), ImGui frame begins, the scene's
// frame (the renderer draws at its end), ImGui draws on top, a requested screenshot is
// written, the picture is shown (vsync).
#include <functional>
#include <memory>
#include <string>

#include "engine/app/KeyRouter.h"
#include "engine/app/TouchEmulator.h"
#include "engine/app/Window.h"
#include "engine/core/Clock.h"

namespace rubble {

class Scene;
class Renderer;
class ImGuiLayer;

class WindowApp {
 public:
  WindowApp();
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Opens the window and ImGui; false with a one-line `error` when there is no display or no
  // OpenGL 3.3. Without a font the UI still starts (see ImGuiLayer).
  bool Open(const WindowOptions& options, std::string& error);

  SteadyClock& clock() { return clock_; }
  Window* window() const { return window_.get(); }
  TouchEmulator& input() { return input_; }
  // The window's key path; the game sets its key handler here (scripted `key` lines use it too).
  KeyRouter& keys() { return keys_; }

  // Makes the app the scene's input source and adds its Renderer (returned; also found later
  // with scene.GetSystem<Renderer>()). Once per scene, after Open.
  Renderer& Attach(Scene& scene);

  // Called between frames when the player presses Esc (or a device back key).
  void SetBackAction(std::function<void()> action) { keys_.SetBackAction(std::move(action)); }
  // Called between frames with the character of a plain key the player presses (digits,
  // letters, space; letters lower case). F11, F12 and Esc stay the app's own.
  void SetKeyAction(std::function<void(char)> action) { keys_.SetCharacterAction(std::move(action)); }
  // Where F12 writes its pictures; default the per-user data folder.
  void SetScreenshotFolder(std::string folder) { screenshotFolder_ = std::move(folder); }
  const std::string& screenshotFolder() const { return screenshotFolder_; }
  // A screenshot of the frame being made (UI included), written as it ends: into the
  // screenshot folder under a new name, or to `path` when given.
  void RequestScreenshot(std::string path = {}) {
    screenshotRequested_ = true;
    screenshotPath_ = std::move(path);
  }
  // Called after each screenshot attempt with its path and whether it was written (the game
  // tells the player where the picture went, or that it failed).
  void SetScreenshotListener(std::function<void(const std::string& path, bool saved)> listener) {
    screenshotListener_ = std::move(listener);
  }
  // Called between frames with the path of a file the player drops onto the window.
  void SetDropAction(std::function<void(const std::string& path)> action) { drop_ = std::move(action); }
  // A dropped file, given to the drop action (the window's drop events and a script's `drop`
  // lines come this way).
  void DropFile(const std::string& path) {
    if (drop_) drop_(path);
  }
  // The path of the last screenshot written (empty when none yet).
  const std::string& lastScreenshot() const { return lastScreenshot_; }

  // Runs frames until the window is closed or Quit() is called; the exit status (0).
  // `maxFrames` > 0 stops after that many frames.
  int Run(Scene& scene, long maxFrames = 0);
  void Quit() { running_ = false; }

 private:
  void PumpEvents();
  void HandleKey(int key, int modifiers, bool typing);
  Vector2 PointToScreen(float x, float y) const;
  void WriteScreenshot(Scene& scene);

  std::unique_ptr<Window> window_;
  std::unique_ptr<ImGuiLayer> imgui_;
  SteadyClock clock_;
  TouchEmulator input_;
  KeyRouter keys_;
  std::string screenshotFolder_;
  std::string screenshotPath_;
  std::string lastScreenshot_;
  std::function<void(const std::string&, bool)> screenshotListener_;
  std::function<void(const std::string&)> drop_;
  bool running_ = false;
  bool minimized_ = false;
  bool screenshotRequested_ = false;
};

}  // namespace rubble
