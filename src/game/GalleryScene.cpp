#include "game/GalleryScene.h"

#include <string>

#include "content/BlockMeshes.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MeshPicture.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetGallery.h"
#include "platform/AssetFolder.h"
#include "platform/Localization.h"

namespace rubble {

GalleryRun::GalleryRun() = default;
GalleryRun::~GalleryRun() = default;

void BuildGalleryScene(Scene& scene, CommandLine& options, GalleryRun& run) {
  run.localization = std::make_unique<DesktopLocalization>(AssetPath("phrases"));
  if (auto language = options.Value("language")) run.localization->SetCurrentLanguage(std::string(*language));
  UiSystem& ui = UiSystem::Of(scene) ? *UiSystem::Of(scene) : scene.AddSystem<UiSystem>(scene);
  DesktopLocalization* localization = run.localization.get();
  ui.SetPhraseLookup([localization](std::string_view key) {
    const std::string name(key);
    return localization->HasPhrase(name) ? localization->Localize(name) : std::string();
  });
  // A language or token change shows at once in every text (the run outlives the scene).
  run.localization->AddRefreshListener([&ui] { ui.RefreshTexts(); });
  UiTexture block;
  std::string error;
  if ((run.pictures = MeshPicture::Create(error))) {
    // A brick-red wall block, as the construction picker shows the kinds.
    if (MeshRef mesh = BlockMesh(0)) block = run.pictures->Render(*mesh, {0.80f, 0.36f, 0.24f, 1}, 256);
  } else {
    Log::Info("ui: gallery without a block picture (" + error + ")");
  }
  BuildWidgetGallery(scene, block);
}

}  // namespace rubble
