#pragma once
// The scene's renderer: a SceneSystem whose Render() (once a frame, after LateUpdate) draws
// every enabled Camera in depth order, each with its clear, the sun's shadow map, the
// objects (MeshRenderer + MeshFilter) instanced per mesh and material, the sky, transparent
// objects far to near, and the particles.
//
// Life: make it with a current OpenGL 3.3 core context (the app layer's Window) and keep that
// context until the scene is gone (the scene destroys its systems after its objects):
//   Window window = ...;  Scene scene(&clock);  scene.AddSystem<Renderer>(scene);
// Without a context it logs what to do and draws nothing; so does a context without GL 3.3.
//
// It draws into the window's framebuffer, or into an offscreen target given to SetTarget();
// either way at the Screen's size (an offscreen target is resized to match).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/MeshInstance.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/scene/SceneSystem.h"

namespace rubble {

class Scene;
class OffscreenTarget;

class Renderer final : public SceneSystem {
 public:
  explicit Renderer(Scene& scene);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when it cannot draw (no context, GL too old, a shader that does not build).
  bool ok() const;

  void Render() override;

  // A disabled renderer skips its frames (a headless run draws only its last one).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }
  // The last rendered frame's figures.
  const RenderStats& stats() const { return stats_; }

  // While a mesh source is set, each frame draws the instances it lists in place of the scene's
  // mesh renderers, and no particles (they belong to the live moment); sky, ground plane, lights
  // and cameras are the scene's as ever. It is called once a frame, from Render, with an empty
  // list to fill. An empty source gives the scene's own renderers back.
  using MeshSource = std::function<void(std::vector<MeshInstance>&)>;
  void SetMeshSource(MeshSource source) { meshSource_ = std::move(source); }
  bool hasMeshSource() const { return bool(meshSource_); }

  // nullptr: the window's framebuffer. The target must outlive its use here.
  void SetTarget(OffscreenTarget* target) { target_ = target; }
  OffscreenTarget* target() const { return target_; }

  // The picture of the current target (the window's back buffer before it is shown).
  Image ReadPixels() const;
  // ReadPixels() written as a PNG file; false with a log line on failure.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Scene& scene_;
  RenderSettings settings_;
  RenderStats stats_;
  OffscreenTarget* target_ = nullptr;
  MeshSource meshSource_;
  std::vector<MeshInstance> sourced_;
  bool enabled_ = true;
};

}  // namespace rubble
