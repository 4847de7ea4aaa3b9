#pragma once
// `--scene widgets`: the widget gallery with the game's phrase tables (English unless
// --language names another) and a block picture rendered from a block mesh when a GL context
// exists. The run keeps the phrase tables and the pictures; it must outlive the scene.
#include <memory>

#include "engine/app/CommandLine.h"

namespace rubble {

class Scene;
class DesktopLocalization;
class MeshPicture;

struct GalleryRun {
  GalleryRun();
  ~GalleryRun();
  std::unique_ptr<DesktopLocalization> localization;
  std::unique_ptr<MeshPicture> pictures;
};

void BuildGalleryScene(Scene& scene, CommandLine& options, GalleryRun& run);

}  // namespace rubble
