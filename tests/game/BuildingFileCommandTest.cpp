// The building-file options of the program, run as a player runs them: exit codes, the one
// line printed, and the store of the data folder before and after.
#ifdef RUBBLE_PROGRAM
#include <gtest/gtest.h>

#include <filesystem>

#include "records/PrefabData.h"
#include "records/RecordJson.h"
#include "support/ProgramRun.h"

namespace rubble {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;
using testing::WriteAll;

BlockDataTmp Block(const char* kind, float x) { return {kind, {x, 0.5f, 0}, {0, 0, 0, 1}}; }

class BuildingFileCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing::ScratchFolder("building-files");
    fs::create_directories(root / "data");
    PrefabData store;
    BuildingData first;
    first.BlockDataTmpList = {Block("base_block", 0), Block("wall_block_x_4", 2.001f)};
    BuildingData second;
    second.BlockDataTmpList = {Block("glass_block_x_4", 1)};
    second.BlockDataList = std::vector<BlockData>{{"glass_block_x_4", {1, 0.5f, 0}, {0, 0, 0, 1}, {}}};
    store.LvlList.Add("first-1", first);
    store.LvlList.Add("second-2", second);
    WriteAll(StorePath(), "\xEF\xBB\xBF" + ToRecordJson(store));
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path StorePath() const { return root / "data" / PrefabData::kIdentifier; }

  // Runs the program with these arguments after --data-dir; the exit code and what it printed.
  int Run(const std::string& arguments) {
    testing::ProgramOutput run =
        testing::RunProgram(std::string(RUBBLE_PROGRAM) + " --data-dir " + (root / "data").string() + " " + arguments,
                            root, true);
    printed = run.out;
    return run.exitCode;
  }

  PrefabData Store() {
    ConversionReport report;
    std::string text = ReadAll(StorePath());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return *ReadRecordJson<PrefabData>(text, report);
  }

  fs::path root;
  std::string printed;
};

TEST_F(BuildingFileCommand, ExportsAndImportsABuildingAsANewOne) {
  const fs::path file = root / "second.rubble-building";
  ASSERT_EQ(Run("--export-building 2 " + file.string()), 0) << printed;
  EXPECT_NE(printed.find("Exported building 2"), std::string::npos) << printed;
  ASSERT_TRUE(fs::exists(file));
  // Where a GL context can be had the file carries the building's picture (a PNG); without
  // one it has none, and the import below does not need it.
  const std::string exported = ReadAll(file);
  if (exported.find("\"thumbnail\":\"\"") == std::string::npos) {
    EXPECT_NE(exported.find("\"thumbnail\":\"iVBORw0KGgo"), std::string::npos);
  }

  ASSERT_EQ(Run("--import-building " + file.string()), 0) << printed;
  EXPECT_EQ(printed, "Imported \"Building 2\" as building 3.\n");
  PrefabData store = Store();
  ASSERT_EQ(store.LvlList.Count(), 3);
  EXPECT_EQ(store.LvlList.At(0)->first, "first-1");
  EXPECT_EQ(store.LvlList.At(1)->first, "second-2");
  EXPECT_EQ(store.LvlList.At(2)->second, store.LvlList.At(1)->second);
  EXPECT_NE(store.LvlList.At(2)->first, "second-2");
}

TEST_F(BuildingFileCommand, RefusalsExitWithOneAndLeaveTheStoreAsItWas) {
  const std::string storeBefore = ReadAll(StorePath());
  const fs::path good = root / "good.rubble-building";
  ASSERT_EQ(Run("--export-building 1 " + good.string()), 0) << printed;
  std::string text = ReadAll(good);
  const fs::path wrongVersion = root / "v9.rubble-building";
  WriteAll(wrongVersion, text.replace(text.find("\"version\":1"), 11, "\"version\":9"));
  // A 100 MB file (made here, not kept): refused by its size before it is read.
  const fs::path huge = root / "huge.rubble-building";
  fs::resize_file((WriteAll(huge, "{"), huge), 100u << 20);

  const struct {
    std::string arguments;
    const char* says;
  } kCases[] = {
      {"--import-building " + wrongVersion.string(), "format version 9 is not supported"},
      {"--import-building " + huge.string(), "the file is too large"},
      {"--import-building " + (root / "absent.rubble-building").string(), "cannot read"},
      {"--export-building 3 " + (root / "x.rubble-building").string(), "there is no building 3 (the store holds 2)"},
      {"--export-building 0 " + (root / "x.rubble-building").string(), "N must be a building number from 1"},
      {"--export-building one " + (root / "x.rubble-building").string(), "N must be a building number from 1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(Run(c.arguments), 1);
    EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
    EXPECT_EQ(ReadAll(StorePath()), storeBefore);
  }
  EXPECT_FALSE(fs::exists(root / "x.rubble-building"));
  // A store that cannot be read is not replaced by an import.
  WriteAll(StorePath(), "not json");
  EXPECT_EQ(Run("--import-building " + good.string()), 1);
  EXPECT_NE(printed.find("cannot be read"), std::string::npos) << printed;
  EXPECT_EQ(ReadAll(StorePath()), "not json");
  // The option needs both of its values.
  EXPECT_EQ(Run("--export-building 1"), 2);
}

}  // namespace
}  // namespace rubble
#endif
