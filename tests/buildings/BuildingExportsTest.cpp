#include "buildings/BuildingExports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BlockCatalogue.h"
#include "platform/MemoryStorage.h"

namespace rubble {
namespace {

std::string FileText(const std::string& name, int blocks) {
  BuildingFileContent content;
  content.name = name;
  for (int i = 0; i < blocks; ++i) content.building.BlockDataTmpList.push_back({std::string(BlockKindName(i % kBlockKindCount)), {float(i), 0.5f, 0}, {0, 0, 0, 1}});
  return ExportBuildingFile(content);
}

bool OnlySafeCharacters(const std::string& stem) {
  for (unsigned char c : stem)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return !stem.empty();
}

TEST(BuildingExports, FileStemsKeepLettersDigitsDashAndUnderscoreOnly) {
  const struct {
    std::string name;
    std::string stem;
  } cases[] = {
      {"Building 3", "Building_3"},
      {"../../x", "x"},
      {"/etc/passwd", "etc_passwd"},
      {"a\\b/c", "a_b_c"},
      {"..", "building"},
      {"", "building"},
      {".hidden", "hidden"},
      {"  tower--top_  ", "tower--top_"},
      {"C:\\Games\\tower?.json", "C_Games_tower_json"},
      {"Башня 2", "2"},
      {"tab\there\nnewline", "tab_here_newline"},
      {std::string(100, 'x'), std::string(48, 'x')},
      {std::string(47, 'x') + " y", std::string(47, 'x')},  // cut at 48, the gap not left at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeFileStem(c.name), c.stem) << c.name;
    EXPECT_TRUE(OnlySafeCharacters(SafeFileStem(c.name))) << c.name;
  }
}

// Whatever the building is called, the file goes straight into the exports folder.
TEST(BuildingExports, AHostileNameIsWrittenInsideTheExportsFolder) {
  MemoryStorage storage("/data");
  BuildingExports exports(storage);
  for (const char* name : {"../../x", "../userBuildingsData", "/tmp/evil", "a/../../b", "..\\..\\c", ".", "tmp42"}) {
    const ExportWrite written = exports.Write(name, FileText("x", 1));
    ASSERT_TRUE(written.ok) << name << ": " << written.error;
    EXPECT_EQ(written.path.rfind("/data/exports/", 0), 0u) << written.path;
    const std::string fileName = written.path.substr(std::string("/data/exports/").size());
    EXPECT_TRUE(IsBuildingFileName(fileName)) << written.path;
    EXPECT_TRUE(OnlySafeCharacters(fileName.substr(0, fileName.size() - 16))) << written.path;
  }
  for (const auto& [path, bytes] : storage.files) EXPECT_EQ(path.rfind("/data/exports/", 0), 0u) << path;
}

TEST(BuildingExports, AnExistingFileIsNeverReplaced) {
  MemoryStorage storage("/data");
  storage.files["/data/exports/Building_1.rubble-building"] = "the player's own file";
  BuildingExports exports(storage);
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    const ExportWrite written = exports.Write("Building 1", FileText("Building 1", i + 1));
    ASSERT_TRUE(written.ok) << written.error;
    paths.push_back(written.path);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"/data/exports/Building_1-2.rubble-building",
                                              "/data/exports/Building_1-3.rubble-building",
                                              "/data/exports/Building_1-4.rubble-building"}));
  EXPECT_EQ(storage.files["/data/exports/Building_1.rubble-building"], "the player's own file");
  EXPECT_EQ(storage.files[paths[2]], FileText("Building 1", 3));
}

TEST(BuildingExports, AWriteThatCannotHappenSaysWhyAndWritesNothing) {
  MemoryStorage blocked("/data");
  blocked.files["/data/exports"] = "a file where the folder should be";
  ExportWrite written = BuildingExports(blocked).Write("tower", FileText("tower", 1));
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.error.find("/data/exports"), std::string::npos) << written.error;

  MemoryStorage full("/data");
  full.capacityBytes = 10;
  written = BuildingExports(full).Write("tower", FileText("tower", 1));
  EXPECT_FALSE(written.ok);
  EXPECT_NE(written.error.find("No space left"), std::string::npos) << written.error;
  EXPECT_TRUE(full.files.empty());
}

// The list holds every building file of the folder, good or not, each described as an import
// would find it; other files and other folders are not listed.
TEST(BuildingExports, TheListDescribesEachBuildingFileOfTheFolder) {
  MemoryStorage storage("/data");
  BuildingExports exports(storage);
  EXPECT_TRUE(exports.List().empty()) << "no folder yet";
  const std::string tower = FileText("Tower", 12);
  storage.files["/data/exports/tower.rubble-building"] = tower;
  storage.files["/data/exports/tower-2.rubble-building"] = FileText("", 3);
  storage.files["/data/exports/TRUNC.RUBBLE-BUILDING"] = tower.substr(0, tower.size() / 2);
  storage.files["/data/exports/big.rubble-building"] = std::string(2000, ' ') + tower;
  storage.files["/data/exports/notes.txt"] = "not a building";
  storage.files["/data/exports/.rubble-building"] = tower;  // no name before the extension
  storage.files["/data/elsewhere.rubble-building"] = tower;
  BuildingFileLimits limits;
  limits.maxBytes = 1500 + tower.size();

  const std::vector<ExportedFile> files = exports.List(limits);
  std::vector<std::string> names;
  for (const ExportedFile& file : files) names.push_back(file.fileName);
  EXPECT_EQ(names, (std::vector<std::string>{"TRUNC.RUBBLE-BUILDING", "big.rubble-building", "tower.rubble-building",
                                             "tower-2.rubble-building"}));
  ASSERT_EQ(files.size(), 4u);
  EXPECT_FALSE(files[0].ok());
  EXPECT_NE(files[0].reason.find("not a building file"), std::string::npos) << files[0].reason;
  EXPECT_NE(files[1].reason.find("too large"), std::string::npos) << files[1].reason;
  EXPECT_TRUE(files[2].ok()) << files[2].reason;
  EXPECT_EQ(files[2].path, "/data/exports/tower.rubble-building");
  EXPECT_EQ(files[2].name, "Tower");
  EXPECT_EQ(files[2].blockCount, 12);
  EXPECT_TRUE(files[3].ok()) << files[3].reason;
  EXPECT_EQ(files[3].blockCount, 3);
}

TEST(BuildingExports, AReadSaysWhyAFileCannotBeUsed) {
  MemoryStorage storage("/data");
  storage.files["/data/a.rubble-building"] = std::string(64, 'x');
  storage.folders.insert("/data/folder.rubble-building");
  BuildingFileLimits limits;
  limits.maxBytes = 32;
  const struct {
    const char* path;
    const char* says;
  } cases[] = {
      {"/data/a.rubble-building", "too large"},
      {"/data/absent.rubble-building", "cannot read /data/absent.rubble-building"},
      {"/data/folder.rubble-building", "cannot read /data/folder.rubble-building"},
  };
  for (const auto& c : cases) {
    const BuildingFileRead read = ReadBuildingFile(storage, c.path, limits);
    EXPECT_FALSE(read.ok) << c.path;
    EXPECT_NE(read.reason.find(c.says), std::string::npos) << c.path << ": " << read.reason;
  }
  limits.maxBytes = 64;
  const BuildingFileRead whole = ReadBuildingFile(storage, "/data/a.rubble-building", limits);
  EXPECT_TRUE(whole.ok) << whole.reason;
  EXPECT_EQ(whole.text, std::string(64, 'x'));
}

}  // namespace
}  // namespace rubble
