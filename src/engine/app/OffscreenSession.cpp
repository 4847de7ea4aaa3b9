/*
 * Sets up what is needed to render without a visible window and points a scene's renderer at it.
 * The window and the target are required, the UI layer is optional, and pictures are read back
 * from the target.
 */
#include "engine/app/OffscreenSession.h"

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "engine/core/Log.h"
#include "engine/ui/ImGuiLayer.h"

namespace rubble {

std::unique_ptr<OffscreenSession> OffscreenSession::Open(int width, int height, std::string& error) {
  WindowOptions options;
  options.title = "Rubble (offscreen)";
  options.width = width;
  options.height = height;
  options.offscreen = true;
  options.vsync = false;
  std::unique_ptr<OffscreenSession> session(new OffscreenSession());
  session->window_ = Window::Create(options, error);
  if (!session->window_) {
    error = "no offscreen OpenGL context (" + error + ")";
    return nullptr;
  }
  Screen::SetSize(width, height);
  session->target_ = std::make_unique<OffscreenTarget>(width, height);
  if (!session->target_->ok()) {
    error = "no offscreen render target";
    return nullptr;
  }
  std::string uiError;
  // A failure here goes to its own string and is only logged, so the session is still returned,
  // with an empty ui_.
  session->ui_ = ImGuiLayer::Create(session->window_->nativeWindow(), session->window_->glContext(), 1.0f, uiError);
  if (session->ui_)
    session->ui_->SetOffscreen(true);
  else
    Log::Info("ui: offscreen pictures without the UI (" + uiError + ")");
  return session;
}

OffscreenSession::~OffscreenSession() {
  // Goes first because it was made from the window's handle and context.
  ui_.reset();
  target_.reset();  // while the context lives
  window_.reset();
}

Renderer& OffscreenSession::Attach(Scene& scene) {
  Renderer* renderer = scene.GetSystem<Renderer>();
  // A renderer the scene already has is reused; the target stays owned by this session.
  if (!renderer) renderer = &scene.AddSystem<Renderer>(scene);
  renderer->SetTarget(target_.get());
  return *renderer;
}

bool OffscreenSession::WritePng(const std::string& path, std::string* error) const {
  return Screenshot::WritePng(path, target_->ReadPixels(), error);
}

}  // namespace rubble
