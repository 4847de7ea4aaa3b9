#pragma once
// Reading and writing the files of the built-in levels (assets/levels/*.json, one level each,
// listed in file-name order, which the authoring tool makes the level order with a number
// prefix). The files are outside input: a damaged one (unreadable, not a regular file, larger
// than kMaxLevelFileBytes, not a level, more than kMaxBlocksPerBuilding blocks) is logged
// with its name and keeps its place in the order as an unavailable level, so the levels
// after it keep their numbers.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "buildings/LevelRecord.h"

namespace rubble {

// Level files are read whole and refused unread above this size; the largest shipped level
// is about 300 kB.
inline constexpr std::size_t kMaxLevelFileBytes = 8u << 20;

// The "levels" folder of the game's assets (platform/AssetFolder.h).
std::string DefaultLevelFolder();

// One "*.json" entry of the level folder, in level order. `level` is set when the file is a
// playable level; otherwise `problem` says why not, for the log and the level panel.
struct BuiltInLevelFile {
  std::string path;
  std::optional<LevelRecord> level;
  std::string problem;
};

// The level file's text (the record JSON form with a final newline).
std::string LevelFileText(const LevelRecord& level);
// The level in a file's text; nothing (logged with `origin`) when the text is not a level with
// breakable blocks. A block count that disagrees with the blocks is corrected (logged).
std::optional<LevelRecord> ParseLevelFile(const std::string& text, const std::string& origin);

// Every "*.json" entry of the folder, in file-name order, damaged ones included (logged).
std::vector<BuiltInLevelFile> LoadBuiltInLevelFiles(const std::string& folder = DefaultLevelFolder());
// The playable levels only, for tools and benchmarks that do not number them; the game
// numbers its levels from LoadBuiltInLevelFiles.
std::vector<LevelRecord> LoadBuiltInLevels(const std::string& folder = DefaultLevelFolder());

// "Office block" for "07_office_block.json": the name a level's file gives it when its
// content cannot say.
std::string LevelNameFromFile(const std::string& path);

// "07_office_block.json" for position 6 and the name "Office block".
std::string LevelFileName(int position, const std::string& name);

}  // namespace rubble
