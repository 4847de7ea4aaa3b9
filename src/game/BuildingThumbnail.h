#pragma once
// The small picture a building file carries: the building's template blocks drawn as one
// mesh from the front, above and to the right, as a PNG.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "records/BuildingData.h"
#include "ui/BuildingPictures.h"

namespace rubble {

// Every template block's mesh placed at its pose, in one mesh (blocks of unknown kinds are
// left out).
Mesh BuildingMesh(const BuildingData& building);

// The picture as PNG bytes, drawn in an offscreen GL context of its own; empty (and a log
// line) when no GL context can be had or the building has no blocks.
std::vector<std::uint8_t> RenderBuildingThumbnail(const BuildingData& building, int pixels = 128);

class MeshPicture;

// The pictures of the construction panel's building files, drawn in the GL context current at
// each call (the window's, or the offscreen one of a run that draws). Without a context there
// are none: files go without a picture and the import list without thumbnails. Destroy it
// while that context is still current (its textures go with it).
class ContextBuildingPictures final : public BuildingPictures {
 public:
  explicit ContextBuildingPictures(int pixels = 128);
  ~ContextBuildingPictures() override;
  std::vector<std::uint8_t> Thumbnail(const BuildingData& building) override;
  UiTexture Show(const std::vector<std::uint8_t>& png) override;
  void ReleaseShown() override;

 private:
  int pixels_;
  std::unique_ptr<MeshPicture> shown_;
};

}  // namespace rubble
