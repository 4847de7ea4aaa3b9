#pragma once
// The small picture a building file carries: the building's template blocks drawn as one
// mesh from the front, above and to the right, as a PNG.
#include <cstdint>
#include <vector>

#include "engine/core/Mesh.h"
#include "records/BuildingData.h"

namespace rubble {

// Every template block's mesh placed at its pose, in one mesh (blocks of unknown kinds are
// left out).
Mesh BuildingMesh(const BuildingData& building);

// The picture as PNG bytes, drawn in an offscreen GL context of its own; empty (and a log
// line) when no GL context can be had or the building has no blocks.
std::vector<std::uint8_t> RenderBuildingThumbnail(const BuildingData& building, int pixels = 128);

}  // namespace rubble
