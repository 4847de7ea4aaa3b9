#pragma once
// The built-in levels described in code: each blueprint is a list of template blocks (kind,
// centre, turn) as a level author would place them in construction mode. The authoring tool
// converts and joins them as the game does (LevelAuthoring.h) and writes the level files.
//
// Blocks touch with gaps of 0.001 (the side-by-side steps of the catalogue are the sizes plus
// 0.001), so nothing overlaps and nothing has to settle: every level stands still until hit.
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "records/BlockDataTmp.h"

namespace rubble::levels {

struct Blueprint {
  std::string name;
  std::vector<BlockDataTmp> blocks;
  // The level's joint limits as a multiple of the probes' (the limits of players' buildings):
  // above 1 for a building whose storeys would tear under their own weight at those limits.
  float jointStrength = 1;

  // A template block of `kind` with its centre at `centre`, turned `yaw` degrees about up.
  void Add(int kind, const Vector3& centre, float yaw = 0);
};

// The built-in levels in level order.
std::vector<Blueprint> BuiltInBlueprints();

// The building of the main menu's attract scene (not a level): six storeys of 3 x 2 rooms
// with a parapet, about 200 blocks, centred on the origin, the long side facing -z.
Blueprint MenuBlueprint();

}  // namespace rubble::levels
