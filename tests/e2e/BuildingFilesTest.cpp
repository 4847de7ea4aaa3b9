// Building files in the whole game, as a player uses them: export from the construction panel,
// the import list of the exports folder, importing from it, damaged files refused, files
// dropped onto the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BlockCatalogue.h"
#include "buildings/BuildingFile.h"
#include "e2e/GameFixture.h"
#include "engine/ui/LocalizedText.h"
#include "records/RecordJson.h"
#include "ui/ScreenNote.h"

namespace rubble::test {
namespace {

constexpr const char* kExports = "/data/exports/";

// A small building of every kind, turned about y, each block joined to the next and to the one
// four further on.
BuildingData Building(int count) {
  BuildingData building;
  building.BlockDataList.emplace();
  for (int i = 0; i < count; ++i) {
    const std::string kind(BlockKindName(i % kBlockKindCount));
    const RecordVector3 position{float(i % 4) * 2.5f - 4, 0.5f + float(i / 4) * 1.25f, float(i % 3) * 0.75f};
    const RecordQuaternion rotation = i % 2 ? RecordQuaternion{0, 0.7071068f, 0, 0.7071068f} : RecordQuaternion{0, 0, 0, 1};
    building.BlockDataTmpList.push_back({kind, position, rotation});
    BlockData block{kind, position, rotation, {}};
    if (i + 1 < count) block.FJList.push_back(i + 1);
    if (i + 4 < count) block.FJList.push_back(i + 4);
    building.BlockDataList->push_back(block);
  }
  return building;
}

class BuildingFilesTest : public GameFixture {
 protected:
  BuildingFilesTest() {
    records.localization.phrases["MsgBuildingRefused"] = "refused: {Reason}";
    records.localization.phrases["MsgBuildingImported"] = "imported {Name}";
  }
  PrefabData& store() { return *PrefabData::data; }
  std::string NoteKey() { return ui().screenNote->key(); }
  std::string NoteText() { return ui().screenNote->noteText->ShownText(); }
  bool Shown(const std::string& name) { return UiSystem::Of(world->scene)->FindShown<Button>(name) != nullptr; }
  void OpenPanel() {
    ASSERT_NE(PrefabData::data, nullptr);
    Press("startConstructionBtn");
  }
};

// Everything a player does with one building: export it, find the file in the list, import
// it back. The new entry has its own key and exactly the blocks and joints of the first, it is
// shown, and it is in the store file at the next start of the game.
TEST_F(BuildingFilesTest, ExportThenImportFromThePanelAddsTheSameBuildingUnderANewKey) {
  ASSERT_TRUE(store().LvlList.Add("first", Building(30)));
  OpenPanel();
  Press("exportConstructionBtn");
  const std::string path = std::string(kExports) + "Building_1.rubble-building";
  ASSERT_EQ(records.storage.files.count(path), 1u) << "the file goes into exports/";
  EXPECT_EQ(NoteKey(), "MsgBuildingExported");

  Press("importConstructionBtn");
  ASSERT_EQ(ui().importListFiles().size(), 1u);
  const ExportedFile& listed = ui().importListFiles()[0];
  EXPECT_TRUE(listed.ok()) << listed.reason;
  EXPECT_EQ(listed.name, "Building 1");
  EXPECT_EQ(listed.blockCount, 30);
  EXPECT_FALSE(Shown("importFileBtn2"));

  Press("importFileBtn1");
  ASSERT_EQ(store().LvlList.Count(), 2);
  const BuildingList::Entry* added = store().LvlList.At(1);
  EXPECT_NE(added->first, "first");
  EXPECT_EQ(ToRecordJson(added->second), ToRecordJson(store().LvlList.At(0)->second))
      << "the same template blocks, breakable blocks and joints";
  EXPECT_EQ(store().CurrentConstructionLvlIndexKey, added->first) << "the imported building is the one shown";
  EXPECT_EQ(ui().CurrentLvl, "2");
  EXPECT_EQ(NoteText(), "imported Building 1");
  EXPECT_FALSE(Shown("closeImportListBtn")) << "the list closes on the building it brought";

  const std::string key = added->first;
  Quit();
  Launch();
  ASSERT_NE(PrefabData::data, nullptr);
  ASSERT_EQ(store().LvlList.Count(), 2) << "the import was saved";
  EXPECT_TRUE(store().LvlList.Contains(key));
}

// Two exports of one building make two files; nothing already in the folder is replaced.
TEST_F(BuildingFilesTest, ExportingAgainMakesANewFile) {
  ASSERT_TRUE(store().LvlList.Add("first", Building(5)));
  records.storage.files[std::string(kExports) + "Building_1.rubble-building"] = "the player's own";
  OpenPanel();
  Press("exportConstructionBtn", 2);
  EXPECT_EQ(records.storage.files[std::string(kExports) + "Building_1.rubble-building"], "the player's own");
  EXPECT_EQ(records.storage.files.count(std::string(kExports) + "Building_1-2.rubble-building"), 1u);
  EXPECT_EQ(records.storage.files.count(std::string(kExports) + "Building_1-3.rubble-building"), 1u);
}

// Each damaged file is listed with what is wrong; importing it says so and changes nothing,
// neither the store in memory nor its file.
TEST_F(BuildingFilesTest, ADamagedFileIsRefusedWithItsReasonAndTheStoreStaysAsItWas) {
  ASSERT_TRUE(store().LvlList.Add("first", Building(8)));
  BuildingFileContent content;
  content.building = Building(8);
  const std::string good = ExportBuildingFile(content);
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    const char* file;
    std::string text;
    const char* says;
  } cases[] = {
      {"a-truncated", good.substr(0, good.size() / 3), "not a building file"},
      {"b-version", replaced("\"version\":1", "\"version\":7"), "version 7 is not supported"},
      {"c-kind", replaced("\"BlockName\":\"" + std::string(BlockKindName(0)) + "\"", "\"BlockName\":\"Cheese\""), "unknown block kind \"Cheese\""},
      {"d-joint", replaced("\"FJList\":[1,4]", "\"FJList\":[1,99]"), "joined to block 99"},
  };
  for (const auto& c : cases) records.storage.files[std::string(kExports) + c.file + ".rubble-building"] = c.text;
  OpenPanel();
  Press("importConstructionBtn");
  const std::string storeBefore = ToRecordJson(store());
  const std::string fileBefore = records.File(PrefabData::kIdentifier);
  ASSERT_EQ(ui().importListFiles().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const ExportedFile& listed = ui().importListFiles()[i];
    EXPECT_FALSE(listed.ok()) << c.file;
    EXPECT_NE(listed.reason.find(c.says), std::string::npos) << c.file << ": " << listed.reason;
    Press("importFileBtn" + std::to_string(i + 1));
    EXPECT_EQ(NoteKey(), "MsgBuildingRefused") << c.file;
    EXPECT_NE(NoteText().find(c.says), std::string::npos) << c.file << ": " << NoteText();
    EXPECT_EQ(ToRecordJson(store()), storeBefore) << c.file;
    EXPECT_EQ(records.File(PrefabData::kIdentifier), fileBefore) << c.file;
    EXPECT_TRUE(Shown("closeImportListBtn")) << "the list stays for the next choice";
  }
}

// The list shows what is in the folder when it opens, and Esc closes it before the panel.
TEST_F(BuildingFilesTest, TheListIsReadAgainEachTimeItOpens) {
  OpenPanel();
  Press("importConstructionBtn");
  EXPECT_TRUE(ui().importListFiles().empty());
  EXPECT_NE(ui().importListEmptyTMP, nullptr);
  EXPECT_TRUE(ui().importListEmptyTMP->activeInHierarchy()) << "an empty folder says how files get there";
  EXPECT_FALSE(Shown("exportConstructionBtn")) << "nothing to export from an empty store";
  EXPECT_TRUE(ui().Back());
  EXPECT_FALSE(Shown("closeImportListBtn"));
  EXPECT_EQ(ui().CurrentScreen(), "construction") << "Esc closed the list only";

  BuildingFileContent content;
  content.name = "Tower";
  content.building = Building(6);
  records.storage.files[std::string(kExports) + "tower.rubble-building"] = ExportBuildingFile(content);
  records.storage.files[std::string(kExports) + "readme.txt"] = "not listed";
  Press("importConstructionBtn");
  ASSERT_EQ(ui().importListFiles().size(), 1u);
  EXPECT_EQ(ui().importListFiles()[0].name, "Tower");
  EXPECT_TRUE(Shown("importFileBtn1"));
  EXPECT_FALSE(ui().importListEmptyTMP->activeInHierarchy());

  // The first building of an empty store: the panel gains its buttons and counts at once.
  Press("importFileBtn1");
  ASSERT_EQ(store().LvlList.Count(), 1);
  EXPECT_TRUE(Shown("PlayConstructionBtn"));
  EXPECT_TRUE(Shown("exportConstructionBtn"));
  EXPECT_EQ(ui().BlocksCountValue, "6");
  EXPECT_EQ(ui().MaxLvl, "1");
}

// A dropped building file is imported wherever the player is; anything else is only noted.
TEST_F(BuildingFilesTest, ADroppedBuildingFileIsImportedAndOtherFilesAreNot) {
  BuildingFileContent content;
  content.name = "Bridge";
  content.building = Building(10);
  records.storage.files["/home/player/bridge.rubble-building"] = ExportBuildingFile(content);
  records.storage.files["/home/player/bridge.txt"] = ExportBuildingFile(content);
  ASSERT_TRUE(store().LvlList.Empty());

  ui().DropFile("/home/player/bridge.txt");
  EXPECT_EQ(NoteKey(), "MsgDropNotBuilding");
  EXPECT_TRUE(store().LvlList.Empty());

  ui().DropFile("/home/player/bridge.rubble-building");
  ASSERT_EQ(store().LvlList.Count(), 1);
  EXPECT_EQ(ToRecordJson(store().LvlList.At(0)->second), ToRecordJson(Building(10)));
  EXPECT_EQ(NoteText(), "imported Bridge");
  EXPECT_EQ(ui().CurrentScreen(), "menu");

  ui().DropFile("/home/player/absent.rubble-building");
  EXPECT_EQ(NoteKey(), "MsgBuildingRefused");
  EXPECT_EQ(store().LvlList.Count(), 1);
}

}  // namespace
}  // namespace rubble::test
