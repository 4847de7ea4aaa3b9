#pragma once
// The exports folder of the data folder ("<data>/exports"): where the construction panel writes
// the building files the player exports, and where it looks for files to import. Also the one
// way a building file is read from a path (the import list, a file dropped onto the window, the
// command line), so every road refuses the same files with the same words.
//
// File names are made here, never taken from a building: a stem of ASCII letters, digits, '-'
// and '_' only, so no name can leave the folder or hide as a dot file; an existing file is
// never replaced (the new one is "<stem>-2", "<stem>-3", ...). Main thread, synchronous.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/BuildingFile.h"
#include "platform/Storage.h"

namespace rubble {

inline constexpr const char* kExportsFolderName = "exports";

// The file name stem for a building's name: every run of other characters becomes one '_', none
// is left at either end, at most 48 characters; "building" when nothing is left.
std::string SafeFileStem(std::string_view name);

// True for a name that ends in ".rubble-building" (any case) and has a stem before it.
bool IsBuildingFileName(std::string_view name);

struct BuildingFileRead {
  bool ok = false;
  std::string text;    // the file's bytes, when ok
  std::string reason;  // why it cannot be used, one line without a final stop, otherwise
};

// Reads a building file at a full path, refusing a file over the limits' size without reading it.
BuildingFileRead ReadBuildingFile(Storage& storage, const std::string& path, const BuildingFileLimits& limits = {});

// One file of the exports folder as the import list shows it.
struct ExportedFile {
  std::string fileName;  // in the folder
  std::string path;      // full path
  std::string name;      // the building's name in the file (may be empty)
  int blockCount = 0;    // template blocks
  std::vector<std::uint8_t> thumbnailPng;  // empty: none
  std::string reason;    // why the file would be refused; empty for a good file
  bool ok() const { return reason.empty(); }
};

struct ExportWrite {
  bool ok = false;
  std::string path;   // where the file went, when ok
  std::string error;  // why not, otherwise
};

class BuildingExports {
 public:
  static constexpr std::size_t kMaxListed = 200;  // the list shows the first files by name
  static constexpr int kMaxNameTries = 999;       // "-2" to "-999" after the plain name

  explicit BuildingExports(Storage& storage) : storage_(storage) {}

  std::string Folder() const;
  // Writes `text` into the folder (made when missing) under a new file named from `buildingName`.
  ExportWrite Write(std::string_view buildingName, std::string_view text);
  // The building files of the folder sorted by name ("tower" before "tower-2"), each read and checked as an import
  // would check it (a damaged file is listed with its reason); empty when there is no folder.
  std::vector<ExportedFile> List(const BuildingFileLimits& limits = {});

 private:
  Storage& storage_;
};

}  // namespace rubble
