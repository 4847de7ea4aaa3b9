#include "buildings/BuiltInLevels.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "buildings/BlockPoseCheck.h"
#include "engine/core/Log.h"
#include "platform/AssetFolder.h"
#include "platform/DesktopStorage.h"
#include "records/RecordJson.h"

namespace rubble {

std::string DefaultLevelFolder() { return AssetPath("levels"); }

std::string LevelFileText(const LevelRecord& level) { return ToRecordJson(level) + "\n"; }

std::optional<LevelRecord> ParseLevelFile(const std::string& text, const std::string& origin) {
  ConversionReport report;
  RecordReadResult result;
  std::optional<LevelRecord> level = ReadRecordJson<LevelRecord>(text, report, &result);
  if (!level) {
    Log::Warning("level file " + origin + ": " + result.error + "; the level is unavailable");
    return std::nullopt;
  }
  if (!level->Building.BlockDataList || level->Building.BlockDataList->empty()) {
    Log::Warning("level file " + origin + " has no breakable blocks; the level is unavailable");
    return std::nullopt;
  }
  if (level->Building.BlockDataList->size() > kMaxBlocksPerBuilding) {
    Log::Warning("level file " + origin + " holds " + std::to_string(level->Building.BlockDataList->size()) +
                 " blocks, more than the " + std::to_string(kMaxBlocksPerBuilding) +
                 " a building may have; the level is left out");
    return std::nullopt;
  }
  if (report.unconvertibleCount > 0)
    Log::Warning("level file " + origin + ": " + std::to_string(report.unconvertibleCount) +
                 " value(s) could not be read and were left at their defaults");
  const auto count = std::int32_t(level->Building.BlockDataList->size());
  if (level->BlocksCount != count) {
    Log::Warning("level file " + origin + " says " + std::to_string(level->BlocksCount) + " blocks but holds " +
                 std::to_string(count) + "; the count of the blocks is used");
    level->BlocksCount = count;
  }
  if (level->Name.empty()) level->Name = LevelNameFromFile(origin);
  return level;
}

std::vector<BuiltInLevelFile> LoadBuiltInLevelFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code error;
  // Every entry named *.json counts, whatever it is: one that is not a readable file still
  // holds its level's place.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (error) {
    Log::Error("built-in levels: cannot list " + folder + " (" + error.message() + "); no levels");
    return {};
  }
  std::sort(files.begin(), files.end());

  DesktopStorage storage(folder);
  std::vector<BuiltInLevelFile> levels;
  for (const fs::path& file : files) {
    BuiltInLevelFile entry;
    entry.path = file.string();
    ReadResult read = storage.ReadFile(entry.path, kMaxLevelFileBytes);
    if (read.status != ReadStatus::Ok) {
      entry.problem = read.status == ReadStatus::TooLarge ? "the file is too large" : "the file cannot be read";
      Log::Warning("level file " + entry.path + ": " + read.error + "; the level is unavailable");
    } else if (!(entry.level = ParseLevelFile(read.bytes, entry.path))) {
      entry.problem = "the file is damaged";
    }
    levels.push_back(std::move(entry));
  }
  if (levels.empty()) Log::Warning("built-in levels: no level found in " + folder);
  return levels;
}

std::vector<LevelRecord> LoadBuiltInLevels(const std::string& folder) {
  std::vector<LevelRecord> levels;
  for (BuiltInLevelFile& file : LoadBuiltInLevelFiles(folder))
    if (file.level) levels.push_back(std::move(*file.level));
  return levels;
}

std::string LevelNameFromFile(const std::string& path) {
  std::string stem = std::filesystem::path(path).stem().string();
  const auto digits = stem.find_first_not_of("0123456789");
  if (digits != std::string::npos && digits > 0 && stem[digits] == '_') stem.erase(0, digits + 1);
  std::replace(stem.begin(), stem.end(), '_', ' ');
  if (!stem.empty()) stem[0] = char(std::toupper(static_cast<unsigned char>(stem[0])));
  return stem;
}

std::string LevelFileName(int position, const std::string& name) {
  std::string slug;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      slug += char(std::tolower(static_cast<unsigned char>(c)));
    else if (!slug.empty() && slug.back() != '_')
      slug += '_';
  }
  while (!slug.empty() && slug.back() == '_') slug.pop_back();
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d_", position + 1);
  return prefix + (slug.empty() ? std::string("level") : slug) + ".json";
}

}  // namespace rubble
