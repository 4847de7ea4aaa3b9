#pragma once
// The pictures of the construction panel's building files, which only the game's composition
// can make (it has the block meshes and knows whether a GL context is current). The game flow
// reaches them through this interface; the composition sets UiController::buildingPictures
// before the first frame and keeps the object alive as long as the scene. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/ui/UiTexture.h"
#include "records/BuildingData.h"

namespace rubble {

class BuildingPictures {
 public:
  virtual ~BuildingPictures() = default;
  // The building's small picture as PNG bytes, for a file to carry; empty when none can be drawn.
  virtual std::vector<std::uint8_t> Thumbnail(const BuildingData& building) = 0;
  // A texture showing a file's PNG picture; invalid when it cannot be shown. Textures stay
  // valid until the next ReleaseShown, which the import list calls as it is filled again.
  virtual UiTexture Show(const std::vector<std::uint8_t>& png) = 0;
  virtual void ReleaseShown() = 0;
};

}  // namespace rubble
