#pragma once
// Building files (".rubble-building"): one stored building in a self-describing JSON file that
// players pass around. The file carries a format tag and version, the building's name, its
// template and breakable blocks in the store's own block form, the joint limits it was played
// with and, when a GL context was at hand, a small PNG picture (Base64).
//
// An imported file is outside input: it is size-checked before parsing and every value is
// checked against what the game can play (known block kinds, finite poses inside the world,
// unit rotations, joints inside the building, a block limit). A refused file never reaches
// the store.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/BuildingPlacement.h"
#include "records/BuildingData.h"
#include "records/PrefabData.h"

namespace rubble {

inline constexpr const char* kBuildingFileExtension = ".rubble-building";
inline constexpr const char* kBuildingFileFormat = "rubble-building";
inline constexpr std::int32_t kBuildingFileVersion = 1;

struct BuildingFileLimits {
  std::size_t maxBytes = std::size_t(16) << 20;  // checked before anything is parsed
  std::size_t maxBlocks = 5000;                 // template and breakable blocks, each list
  float maxCoordinate = kWorldBound;            // |x|, |y|, |z| of every position, as a placed building
  float rotationTolerance = 1e-3f;              // allowed distance of |q| from 1
};

struct BuildingFileContent {
  std::string name;
  BuildingData building;
  std::int32_t fjBreakForce = 0;
  std::int32_t fjBreakTorque = 0;
  std::vector<std::uint8_t> thumbnailPng;  // empty: no picture
};

std::string ExportBuildingFile(const BuildingFileContent& content);

// The store's building at `position` (counted from 0 in building order) as file text, named
// "Building N" (N = position + 1); nothing when there is no building there.
std::optional<std::string> ExportStoredBuilding(const PrefabData& store, int position, std::int32_t fjBreakForce,
                                                std::int32_t fjBreakTorque,
                                                const std::vector<std::uint8_t>& thumbnailPng = {});

struct BuildingFileImport {
  std::optional<BuildingFileContent> content;  // set when the file is accepted
  std::string error;                           // one line saying what is wrong, otherwise
};

BuildingFileImport ImportBuildingFile(std::string_view text, const BuildingFileLimits& limits = {});

struct StoreImportResult {
  bool ok = false;
  std::string key;      // the new building's key, when ok
  std::string name;     // the building's name from the file, when ok (may be empty)
  std::string reason;   // what is wrong with the file, when refused (the message holds it too)
  std::string message;  // one line for the player either way
};

// Checks the file and, when it is accepted, adds its building to the store under a new key
// (after the existing buildings, or in the most recently freed place). A refused file leaves
// the store exactly as it was. The caller saves the store.
StoreImportResult ImportBuildingIntoStore(PrefabData& store, std::string_view text,
                                          const BuildingFileLimits& limits = {});

}  // namespace rubble
