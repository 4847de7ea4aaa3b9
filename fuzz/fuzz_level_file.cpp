// Fuzzes reading a built-in level file from arbitrary bytes, as the game reads the files of
// assets/levels, and the checks each block passes before it is placed. A level that reads
// must be within the block limit, must write back to a text that reads to the same text,
// and every block the pose check lets through must be finite and inside the world.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "buildings/BlockPoseCheck.h"
#include "buildings/BuiltInLevels.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (rubble::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<rubble::LevelRecord> level = rubble::ParseLevelFile(text, "fuzz.json");
  if (!level) return 0;
  const auto& blocks = *level->Building.BlockDataList;
  if (blocks.empty() || blocks.size() > rubble::kMaxBlocksPerBuilding) std::abort();
  if (level->BlocksCount != std::int32_t(blocks.size())) std::abort();
  for (const rubble::BlockData& block : blocks) {
    if (rubble::UnplaceableBlockReason(block.BlockPosition, block.BlockRotation)) continue;
    for (float v : {block.BlockPosition.x, block.BlockPosition.y, block.BlockPosition.z})
      if (!std::isfinite(v) || std::fabs(v) > rubble::kWorldBound) std::abort();
  }
  const std::string written = rubble::LevelFileText(*level);
  std::optional<rubble::LevelRecord> again = rubble::ParseLevelFile(written, "fuzz-again.json");
  if (!again || rubble::LevelFileText(*again) != written) std::abort();
  return 0;
}
