#include "buildings/BuildingFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "buildings/BlockCatalogue.h"
#include "engine/core/Log.h"
#include "records/RecordJson.h"

namespace rubble {
namespace {

RecordQuaternion TurnAbout(float ax, float ay, float az, float angle) {
  const float length = std::sqrt(ax * ax + ay * ay + az * az);
  const float s = std::sin(angle / 2) / length;
  return {ax * s, ay * s, az * s, std::cos(angle / 2)};
}

// As the store holds it after a save and a load: every float in its written form.
BuildingData AsStored(const BuildingData& building) {
  ConversionReport report;
  return *ReadRecordJson<BuildingData>(ToRecordJson(building), report);
}

// A building of `count` blocks of every kind, turned every way, each joined to the next
// block, the one ten further on and (for every seventh) the first block.
BuildingData Tower(int count) {
  BuildingData building;
  building.BlockDataList.emplace();
  for (int i = 0; i < count; ++i) {
    const std::string kind(BlockKindName(i % kBlockKindCount));
    const RecordVector3 position{float(i % 10) * 2.001f - 9.5f, float(i / 10) * 0.9137f, float(i % 7) * -1.3f};
    const RecordQuaternion rotation = TurnAbout(float(i % 3), 1.0f, float(i % 5) - 2, float(i) * 0.37f);
    building.BlockDataTmpList.push_back({kind, position, rotation});
    BlockData block{kind, position, rotation, {}};
    if (i + 1 < count) block.FJList.push_back(i + 1);
    if (i + 10 < count) block.FJList.push_back(i + 10);
    if (i % 7 == 6) block.FJList.push_back(0);
    building.BlockDataList->push_back(block);
  }
  return AsStored(building);
}

PrefabData StoreWith(std::vector<BuildingData> buildings) {
  PrefabData store;
  int n = 0;
  for (BuildingData& building : buildings) store.LvlList.Add("key-" + std::to_string(++n), std::move(building));
  return store;
}

TEST(BuildingFile, ExportAndImportKeepA300BlockBuildingExactly) {
  const BuildingData tower = Tower(300);
  PrefabData source = StoreWith({Tower(3), tower});
  std::optional<std::string> text = ExportStoredBuilding(source, 1, 22000, 18000, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 7});
  ASSERT_TRUE(text);

  BuildingFileImport file = ImportBuildingFile(*text);
  ASSERT_TRUE(file.content) << file.error;
  EXPECT_EQ(file.content->name, "Building 2");
  EXPECT_EQ(file.content->fjBreakForce, 22000);
  EXPECT_EQ(file.content->fjBreakTorque, 18000);
  EXPECT_EQ(file.content->thumbnailPng.size(), 9u);
  EXPECT_EQ(file.content->building, tower);  // blocks, rotations, joints, in order

  PrefabData target = StoreWith({Tower(2)});
  const BuildingList before = target.LvlList;
  StoreImportResult added = ImportBuildingIntoStore(target, *text);
  ASSERT_TRUE(added.ok) << added.message;
  ASSERT_EQ(target.LvlList.Count(), 2);
  EXPECT_EQ(target.LvlList.At(0)->second, before.At(0)->second);
  EXPECT_EQ(target.LvlList.At(1)->first, added.key);
  EXPECT_NE(added.key, "key-1");
  EXPECT_EQ(target.LvlList.At(1)->second, tower);
  EXPECT_EQ(added.message, "Imported \"Building 2\" as building 2.");

  // The same file twice makes two buildings with different keys.
  StoreImportResult again = ImportBuildingIntoStore(target, *text);
  ASSERT_TRUE(again.ok);
  EXPECT_NE(again.key, added.key);
  EXPECT_EQ(target.LvlList.Count(), 3);
}

TEST(BuildingFile, KeepsAnUngeneratedBuildingUngenerated) {
  BuildingData drawn = Tower(4);
  drawn.BlockDataList.reset();
  PrefabData store = StoreWith({drawn});
  BuildingFileImport file = ImportBuildingFile(*ExportStoredBuilding(store, 0, 1, 2));
  ASSERT_TRUE(file.content) << file.error;
  EXPECT_FALSE(file.content->building.BlockDataList.has_value());
  EXPECT_EQ(file.content->building, drawn);
  EXPECT_TRUE(file.content->thumbnailPng.empty());
  EXPECT_FALSE(ExportStoredBuilding(store, 1, 1, 2));
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string FileOf(const std::function<void(BuildingFileContent&)>& damage) {
  BuildingFileContent content{"Damaged", Tower(20), 22000, 18000, {}};
  damage(content);
  return ExportBuildingFile(content);
}

// A list of `count` identical blocks written straight as text (quicker than the writer).
std::string ManyBlocks(std::size_t count) {
  const std::string block =
      "{\"BlockName\":\"base_block\",\"BlockPosition\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},"
      "\"BlockRotation\":{\"x\":0.0,\"y\":0.0,\"z\":0.0,\"w\":1.0}}";
  std::string text = "{\"format\":\"rubble-building\",\"version\":1,\"fjBreakForce\":1,\"fjBreakTorque\":1,"
                     "\"building\":{\"BlockDataList\":null,\"BlockDataTmpList\":[";
  text.reserve(text.size() + count * (block.size() + 1) + 8);
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text += ',';
    text += block;
  }
  return text + "]}}";
}

TEST(BuildingFile, RefusesDamagedFilesWithTheirReasonAndLeavesTheStoreAlone) {
  Log::SetConsoleEnabled(false);
  const std::string good = FileOf([](BuildingFileContent&) {});
  static const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } kCases[] = {
      {"truncated", good.substr(0, good.size() / 2), "the JSON cannot be parsed"},
      {"empty", "", "the JSON cannot be parsed"},
      {"another record", "{\"LvlList\":{}}", "not a building file"},
      {"wrong version", Replace(good, "\"version\":1", "\"version\":2"), "format version 2 is not supported"},
      {"version as text", Replace(good, "\"version\":1", "\"version\":\"1\""), "format version 0"},
      {"unknown kind", FileOf([](auto& c) { c.building.BlockDataList->at(5).BlockName = "tower_block"; }),
       "BlockDataList[5] has an unknown block kind \"tower_block\""},
      {"kind with a copy suffix", FileOf([](auto& c) { c.building.BlockDataTmpList[2].BlockName = "base_block(Clone)"; }),
       "BlockDataTmpList[2] has an unknown block kind"},
      {"NaN position", FileOf([](auto& c) { c.building.BlockDataList->at(3).BlockPosition.y = nan; }),
       "BlockDataList[3] has a position that is not a finite number"},
      {"infinite position", FileOf([](auto& c) { c.building.BlockDataTmpList[0].BlockPosition.x = INFINITY; }),
       "BlockDataTmpList[0] has a position that is not a finite number"},
      {"outside the world", FileOf([](auto& c) { c.building.BlockDataTmpList[1].BlockPosition.z = -10001; }),
       "BlockDataTmpList[1] lies outside the world"},
      {"NaN rotation", FileOf([](auto& c) { c.building.BlockDataList->at(0).BlockRotation.w = nan; }),
       "rotation that is not a finite number"},
      {"rotation not unit", FileOf([](auto& c) { c.building.BlockDataTmpList[4].BlockRotation = {0, 0, 0, 2}; }),
       "BlockDataTmpList[4] has a rotation that is not a unit quaternion"},
      {"zero rotation", FileOf([](auto& c) { c.building.BlockDataList->at(4).BlockRotation = {}; }),
       "not a unit quaternion"},
      {"joint index out of range", FileOf([](auto& c) { c.building.BlockDataList->at(7).FJList.push_back(20); }),
       "BlockDataList[7] is joined to block 20, which is not in the building"},
      {"negative joint index", FileOf([](auto& c) { c.building.BlockDataList->at(2).FJList.push_back(-1); }),
       "joined to block -1, which is not in the building"},
      {"joint repeated", FileOf([](auto& c) { c.building.BlockDataList->at(0).FJList.push_back(1); }),
       "BlockDataList[0] is joined to block 1 twice"},
      {"joint index not a number", Replace(good, "\"FJList\":[1,", "\"FJList\":[\"1\","),
       "the value of building.BlockDataList[0].FJList cannot be read"},
      {"block without a name", Replace(good, "{\"BlockName\":\"base_block\",", "{"),
       "it has no building.BlockDataList[0].BlockName"},
      {"negative joint limit", FileOf([](auto& c) { c.fjBreakTorque = -5; }), "joint limits are negative"},
      {"bad thumbnail", FileOf([](auto& c) { c.thumbnailPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}; }),
       "thumbnail is not a Base64 PNG picture"},
      {"5,001 blocks", ManyBlocks(5001), "BlockDataTmpList has 5001 blocks; at most 5000 are allowed"},
      {"a million blocks", ManyBlocks(1000000), "the file is too large (114 MiB; at most 16 MiB)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PrefabData store = StoreWith({Tower(5)});
    const BuildingList before = store.LvlList;
    StoreImportResult result = ImportBuildingIntoStore(store, c.text);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    EXPECT_EQ(result.message.rfind("The building file was refused: ", 0), 0u) << result.message;
    EXPECT_TRUE(store.LvlList == before);
  }
  // The limits hold at their edges: 5,000 blocks and coordinates of exactly 10,000 pass.
  EXPECT_TRUE(ImportBuildingFile(ManyBlocks(5000)).content);
  EXPECT_TRUE(ImportBuildingFile(FileOf([](auto& c) {
                c.building.BlockDataTmpList[0].BlockPosition = {10000, -10000, 10000};
              })).content);
}

}  // namespace
}  // namespace rubble
