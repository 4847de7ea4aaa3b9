/*
 * Copies one building between the stored PrefabData record and a separate file, as a command that
 * ends in an exit code. Both directions first read the whole store into memory with LoadStore.
 * Export then draws a thumbnail and writes the file; import adds the building in memory and saves
 * the store as its last step, so refused input never reaches the record on disk. Relative file
 * names count from the current directory, while the store lies in the data folder.
 */
#include "game/BuildingFileCommand.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "buildings/BuildingExports.h"
#include "buildings/BuildingFile.h"
#include "buildings/ConstructionController.h"
#include "engine/core/Log.h"
#include "game/BuildingThumbnail.h"
#include "game/GameOptions.h"
#include "platform/DesktopStorage.h"
#include "records/RecordStorage.h"

namespace rubble {

namespace {

// Returns the exit code, so a caller can report and leave in one statement.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "rubble: %s\n", message.c_str());
  return 1;
}

// Members are built in declaration order, and records is constructed from storage, so storage must
// stay first.
struct StoreFolder {
  explicit StoreFolder(const std::string& folder) : storage(folder), records(storage, "") { records.encode = false; }
  DesktopStorage storage;
  RecordStorage records;
};

// The store as the file holds it. A file that cannot be read whole is not replaced: an import
// into it would lose the player's buildings.
bool LoadStore(RecordStorage& records, PrefabData& store, bool missingIsEmpty, std::string& error) {
  LoadResult<PrefabData> loaded = records.Load<PrefabData>(PrefabData::kIdentifier);
  // Only import passes missingIsEmpty: its first building may start a new store, while export has
  // nothing to take from one. The store then stays as the caller made it.
  if (loaded.status == LoadStatus::Missing && missingIsEmpty) return true;
  if (loaded.status != LoadStatus::Loaded) {
    error = "the building store " + records.PathOf(PrefabData::kIdentifier) + " cannot be read" +
            (loaded.error.empty() ? "" : ": " + loaded.error);
    return false;
  }
  // A record can count as Loaded although some entries did not convert, so this needs its own test
  // before the store is handed over.
  if (loaded.report.unconvertibleCount > 0) {
    error = "the building store " + records.PathOf(PrefabData::kIdentifier) +
            " is partly damaged; open the game once so that it keeps a copy and repairs it";
    return false;
  }
  store = std::move(*loaded.record);
  return true;
}

int Export(const CommandLine& options) {
  const std::vector<std::string> args = options.Arguments("export-building");
  if (args.size() != 2) return Refuse("--export-building needs N FILE");
  long number = 0;
  std::size_t used = 0;
  try {
    number = std::stol(args[0], &used);
  } catch (...) {
    used = 0;
  }
  // stol stops at the first character that does not fit: "3x" gives 3 with used = 1 against a
  // length of 2, and is refused. A throw sets used to 0, which no non-empty argument matches. An
  // empty one passes the length test but fails on number, still 0.
  if (used != args[0].size() || number < 1) return Refuse("--export-building: N must be a building number from 1");
  StoreFolder folder(DataFolder(options));
  PrefabData store;
  std::string error;
  if (!LoadStore(folder.records, store, false, error)) return Refuse(error);
  // Has to come before the cast to int and the lookup below, which rely on number lying in 1 to
  // Count().
  if (number > store.LvlList.Count())
    return Refuse("there is no building " + args[0] + " (the store holds " + std::to_string(store.LvlList.Count()) +
                  ")");
  // Made only to read its default joint strengths, which go into the exported file.
  const ConstructionController joints;
  const int position = int(number - 1);
  std::optional<std::string> text =
      ExportStoredBuilding(store, position, joints.fjBreakForce, joints.fjBreakTorque,
                           RenderBuildingThumbnail(store.LvlList.At(position)->second));
  DesktopStorage out(".");
  WriteResult written = out.WriteFileAtomic(args[1], *text);
  if (!written.ok) return Refuse("cannot write " + args[1] + ": " + written.error);
  std::printf("Exported building %ld (%zu template blocks) to %s\n", number,
              store.LvlList.At(int(number - 1))->second.BlockDataTmpList.size(), args[1].c_str());
  return 0;
}

int Import(const CommandLine& options) {
  const std::string path = *options.Value("import-building");
  const BuildingFileLimits limits;
  DesktopStorage in(".");
  // The file is read and checked against the limits before the store is opened.
  BuildingFileRead read = ReadBuildingFile(in, path, limits);
  if (!read.ok) return Refuse("The building file was refused: " + read.reason + ".");
  StoreFolder folder(DataFolder(options));
  PrefabData store;
  std::string error;
  if (!LoadStore(folder.records, store, true, error)) return Refuse(error);
  // Changes the copy in memory only; a refusal returns before Save.
  StoreImportResult result = ImportBuildingIntoStore(store, read.text, limits);
  if (!result.ok) return Refuse(result.message);
  folder.records.encode = false;
  WriteResult saved = folder.records.Save(PrefabData::kIdentifier, store);
  if (!saved.ok) return Refuse("the building store cannot be written: " + saved.error);
  std::printf("%s\n", result.message.c_str());
  return 0;
}

}  // namespace

bool WantsBuildingFileCommand(const CommandLine& options) {
  return options.Has("export-building") || options.Has("import-building");
}

// Call this only when WantsBuildingFileCommand is true: with neither option given it would go on
// to Import, which needs a value to read.
int RunBuildingFileCommand(const CommandLine& options) {
  if (options.Has("export-building") && options.Has("import-building"))
    return Refuse("--export-building and --import-building cannot be used together");
  return options.Has("export-building") ? Export(options) : Import(options);
}

}  // namespace rubble
