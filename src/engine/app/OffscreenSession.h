#pragma once
// Pictures without a display: a hidden window on SDL's offscreen video driver (an OpenGL
// context on Mesa's llvmpipe, no X server needed) and an offscreen target of the frame size.
// A headless run with --screenshot uses it; tests use it to render. It also makes an ImGui
// layer for that context, so the scene's UiSystem draws its widgets over the picture.
//
//   auto session = OffscreenSession::Open(1280, 720, error);   // before the scene
//   Scene scene(&clock);
//   Renderer& renderer = session->Attach(scene);               // draws into the target
//   ... frames ...
//   session->WritePng("out.png");                              // the last frame drawn
#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenTarget.h"

namespace rubble {

class Scene;
class Renderer;
class ImGuiLayer;

class OffscreenSession {
 public:
  // Sets the Screen to width x height. nullptr with `error` when no context can be made.
  static std::unique_ptr<OffscreenSession> Open(int width, int height, std::string& error);
  ~OffscreenSession();

  // Adds the scene's Renderer, drawing into the target.
  Renderer& Attach(Scene& scene);
  OffscreenTarget& target() { return *target_; }
  Image ReadPixels() const { return target_->ReadPixels(); }
  bool WritePng(const std::string& path, std::string* error = nullptr) const;

 private:
  OffscreenSession() = default;
  std::unique_ptr<Window> window_;
  std::unique_ptr<OffscreenTarget> target_;
  std::unique_ptr<ImGuiLayer> ui_;
};

}  // namespace rubble
