#include "engine/app/WindowApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImGuiLayer.h"

namespace rubble {
namespace {

// The per-user data folder, as the platform's storage finds it (the same SDL call and names).
std::string UserDataFolder() {
  char* pref = SDL_GetPrefPath("Rubble", "Rubble");
  if (!pref) return ".";
  std::string folder(pref);
  SDL_free(pref);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

WindowApp::WindowApp() {
  keys_.SetQuitAction([this] { Quit(); });
  keys_.SetFullscreenAction([this] {
    if (window_) window_->SetFullscreen(!window_->fullscreen());
  });
  keys_.SetScreenshotAction([this] { RequestScreenshot(); });
}

WindowApp::~WindowApp() {
  imgui_.reset();
  window_.reset();
}

bool WindowApp::Open(const WindowOptions& options, std::string& error) {
  window_ = Window::Create(options, error);
  if (!window_) return false;
  std::string uiError;
  float scale = ImGuiLayer::ScaleForDpi(window_->dpi() / window_->pixelScale());
  imgui_ = ImGuiLayer::Create(window_->nativeWindow(), window_->glContext(), scale, uiError);
  if (!imgui_) Log::Error("ui: " + uiError + "; the game runs without its UI");
  return true;
}

Renderer& WindowApp::Attach(Scene& scene) {
  scene.SetInputSource(&input_);
  if (Renderer* existing = scene.GetSystem<Renderer>()) return *existing;
  return scene.AddSystem<Renderer>(scene);
}

Vector2 WindowApp::PointToScreen(float x, float y) const {
  // Window points, top-left origin, to drawable pixels, bottom-left origin, at the centre of
  // the pixel under the pointer.
  float sx = float(window_->drawableWidth()) / float(std::max(1, window_->windowWidth()));
  float sy = float(window_->drawableHeight()) / float(std::max(1, window_->windowHeight()));
  return {(x + 0.5f) * sx, float(window_->drawableHeight()) - (y + 0.5f) * sy};
}

namespace {
// The keys Input reports as held; Key::Count for every other key.
Key HeldKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_q: return Key::Q;
    case SDLK_e: return Key::E;
    default: return Key::Count;
  }
}
}  // namespace

void WindowApp::HandleKey(int key, int modifiers, bool typing) {
  KeyPress press;
  press.name = KeyPress::NameOfKeyCode(key);
  if (press.name.empty()) return;
  press.ctrl = (modifiers & KMOD_CTRL) != 0;
  press.shift = (modifiers & KMOD_SHIFT) != 0;
  press.alt = (modifiers & KMOD_ALT) != 0;
  keys_.Press(press, typing);
}

void WindowApp::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    bool typing = imgui_ && imgui_->ProcessEvent(&e);
    switch (e.type) {
      case SDL_QUIT: Quit(); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (Key held = HeldKeyOf(e.key.keysym.sym); held != Key::Count)
          input_.KeyState(held, e.type == SDL_KEYDOWN && !typing);
        if (e.type == SDL_KEYDOWN && !e.key.repeat) HandleKey(e.key.keysym.sym, e.key.keysym.mod, typing);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        input_.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, PointToScreen(float(e.button.x), float(e.button.y)));
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input_.MouseMove(PointToScreen(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float steps = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        input_.MouseWheel(steps, PointToScreen(float(mx), float(my)));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions come as fractions of the window.
        Vector2 p{e.tfinger.x * float(window_->drawableWidth()), (1 - e.tfinger.y) * float(window_->drawableHeight())};
        std::int64_t id = std::int64_t(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
          input_.FingerDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
          input_.FingerMove(id, p);
        else
          input_.FingerUp(id, p);
        break;
      }
      case SDL_DROPFILE:
        if (e.drop.file) {
          const std::string path = e.drop.file;
          SDL_free(e.drop.file);  // the event's copy is ours to free
          DropFile(path);
        }
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: input_.CancelAll(); break;
          case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED: minimized_ = false; break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

void WindowApp::WriteScreenshot(Scene& scene) {
  screenshotRequested_ = false;
  Renderer* renderer = scene.GetSystem<Renderer>();
  if (!renderer) return;
  std::string path = std::move(screenshotPath_);  // a script's picture names its own file
  screenshotPath_.clear();
  if (path.empty()) {
    std::error_code ec;
    // The per-user folder is asked for (and so made) only when a picture goes there: with
    // --data-dir it is never made.
    if (screenshotFolder_.empty()) screenshotFolder_ = UserDataFolder();
    std::filesystem::create_directories(screenshotFolder_, ec);  // --data-dir may name a new folder
    path = Screenshot::NewFileName(screenshotFolder_);
  }
  const bool saved = renderer->SaveScreenshot(path);
  if (saved) {
    lastScreenshot_ = path;
    Log::Info("screenshot: " + path);
  }
  if (screenshotListener_) screenshotListener_(path, saved);
}

int WindowApp::Run(Scene& scene, long maxFrames) {
  if (!window_) {
    Log::Error("app: Run() before a successful Open()");
    return 1;
  }
  if (!scene.GetSystem<Renderer>()) Attach(scene);
  running_ = true;
  for (long frame = 0; running_ && (maxFrames <= 0 || frame < maxFrames); ++frame) {
    PumpEvents();
    if (!running_) break;
    if (minimized_) {
      // Nothing to show: wait for the window to come back instead of spinning.
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
    Screen::SetFullScreenFlag(window_->fullscreen());
    if (imgui_) imgui_->BeginFrame();
    scene.RunFrame();
    if (imgui_) imgui_->EndFrame();
    if (screenshotRequested_) WriteScreenshot(scene);
    window_->Swap();
  }
  running_ = false;
  return 0;
}

}  // namespace rubble
