#pragma once
// The largest built-in level (most blocks), the building the scale figures are taken on.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "buildings/BuiltInLevels.h"

namespace rubble::bench {

// False, said on stderr, when no built-in level loads.
inline bool LoadLargestBuiltInLevel(LevelRecord& out) {
  const std::vector<LevelRecord> levels = LoadBuiltInLevels();
  if (levels.empty()) {
    std::fprintf(stderr, "no built-in levels in %s\n", DefaultLevelFolder().c_str());
    return false;
  }
  out = *std::max_element(levels.begin(), levels.end(),
                          [](const LevelRecord& a, const LevelRecord& b) { return a.BlocksCount < b.BlocksCount; });
  return true;
}

}  // namespace rubble::bench
