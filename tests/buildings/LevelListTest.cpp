/*
 * Checks the built-in levels as data, as placed buildings under physics, and as files on disk. The
 * parameterised tests place each level through PlacedLevel, which remembers starting poses and
 * joint count, then simulate and compare. The remaining tests turn records into text and back,
 * feed damaged text to the parser, and load a folder in which good and unusable files alternate.
 * Across them runs one rule: a bad file is reported in the log, and in a folder it still takes up
 * its number.
 */
#include "ui/LevelList.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "buildings/BuildingTestWorld.h"
#include "content/SceneObjects.h"
#include "engine/core/Log.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace rubble {
namespace {

// Loaded on the first call and then shared. The suite instantiation needs the number of levels
// before a test body runs, so the list cannot wait for a fixture to fill it.
const std::vector<LevelRecord>& Levels() {
  static const std::vector<LevelRecord> levels = LoadBuiltInLevels();
  return levels;
}

// One level placed on the ground of a game scene, with the poses and joints it started with.
struct PlacedLevel {
  // Asleep goes through PlaceLevel, which starts the building at rest; otherwise the level's
  // template is instantiated directly and its blocks begin awake. In both cases the ground is made
  // first, so the blocks have something to stand on.
  explicit PlacedLevel(const LevelRecord& record, bool asleep) : t(0.02) {
    MakeGround(t.world.scene);
    list.push_back(MakeLevelEntry(t.world.scene, t.lists.playBlocksDictionary, record));
    root = asleep ? PlaceLevel(t.world.scene, list, 0) : &t.world.scene.Instantiate(*list[0].GameLvl);
    for (Transform* block : root->transform().children()) {
      // blocks and start are filled together and share an index, which WorstMove relies on.
      blocks.push_back(block);
      start.push_back(block->position());
      // Height is taken from block centres above y = 0, so it is slightly less than the full
      // height of the building.
      top = std::max(top, block->position().y);
    }
    // Counted only after blocks is filled, because JointCount walks that list.
    joints = JointCount();
  }
  // Counts the joints present now, so comparing the result with the stored joints value shows
  // whether some broke during a simulation.
  int JointCount() const {
    int count = 0;
    for (Transform* block : blocks) count += int(block->gameObject().GetComponents<FixedJoint>().size());
    return count;
  }
  // The largest distance any block moved from where it started, and which block.
  std::pair<float, size_t> WorstMove() const {
    // Pairs compare by distance first and then by index, so the index travels with the largest
    // distance and a tie goes to the later block. With no blocks the result is {0, 0}.
    std::pair<float, size_t> worst{0, 0};
    for (size_t i = 0; i < blocks.size(); ++i)
      worst = std::max(worst, {(blocks[i]->position() - start[i]).magnitude(), i});
    return worst;
  }

  testing::BuildingTestWorld t;
  std::vector<LvlConstructorElements> list;
  GameObject* root = nullptr;
  std::vector<Transform*> blocks;
  std::vector<Vector3> start;
  float top = 0;
  int joints = 0;
};

class BuiltInLevel : public ::testing::TestWithParam<int> {
 protected:
  const LevelRecord& level() const { return Levels()[size_t(GetParam())]; }
};

TEST_P(BuiltInLevel, PlacesEveryBlockAndEveryListedJoint) {
  PlacedLevel placed(level(), true);
  ASSERT_EQ(int(placed.blocks.size()), level().BlocksCount);
  int listed = 0;
  // The joints the data lists are summed over the blocks and must equal the FixedJoint components
  // found in the scene, so a joint that was listed but not made shows up here.
  for (const BlockData& block : *level().Building.BlockDataList) listed += int(block.FJList.size());
  EXPECT_EQ(placed.joints, listed);
  EXPECT_EQ(placed.list[0].BlocksCount, level().BlocksCount);
  EXPECT_FALSE(placed.list[0].TemplateLvl->activeSelf());
  // The template is inactive, so the search has to include inactive objects or it would find no
  // renderers.
  EXPECT_EQ(placed.list[0].TemplateLvl->GetComponentsInChildren<MeshRenderer>(true).size(), placed.blocks.size());
  for (Transform* block : placed.blocks) EXPECT_EQ(block->gameObject().tag, "brick");
}

// Left alone for 30 s of simulation, a built-in level breaks no joint and no block moves more
// than 0.05.
TEST_P(BuiltInLevel, StandsStillForThirtySeconds) {
  PlacedLevel placed(level(), true);
  placed.t.world.Simulate(30);
  auto [worst, at] = placed.WorstMove();
  EXPECT_EQ(placed.JointCount(), placed.joints) << level().Name << ": joints broke";
  EXPECT_LE(worst, 0.05f) << level().Name << ": block " << at << " moved " << worst;
}

// Woken at once instead of starting at rest (as a strike wakes it), a level settles under its
// own weight without losing a joint or leaning over (no block moves more than 1 % of the
// building's height) and comes to rest within 10 s.
TEST_P(BuiltInLevel, HoldsTogetherWhenWoken) {
  PlacedLevel placed(level(), false);
  placed.t.world.Simulate(10);
  auto [worst, at] = placed.WorstMove();
  EXPECT_EQ(placed.JointCount(), placed.joints) << level().Name << ": joints broke";
  // The allowance grows with the building: with top at 30, a block may move 0.3.
  EXPECT_LE(worst, 0.01f * placed.top) << level().Name << ": block " << at << " moved " << worst;
  // Small movement alone does not prove rest, so the physics system must also report no body still
  // awake.
  EXPECT_EQ(placed.t.world.scene.GetSystem<PhysicsWorld>()->stats().awakeBodies, 0) << level().Name;
  std::printf("%-24s height %6.1f  settled by %.4f\n", level().Name.c_str(), placed.top, worst);
}

// The names become part of the test names, where GoogleTest does not accept spaces or punctuation:
// "Small house" turns into Smallhouse. Two levels whose names differ only in such characters would
// clash.
INSTANTIATE_TEST_SUITE_P(Files, BuiltInLevel, ::testing::Range(0, int(Levels().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name;
                           // isalnum is undefined for negative values, which a plain char can hold
                           // for non-ASCII bytes, hence the cast.
                           for (char c : Levels()[size_t(info.param)].Name)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST(LevelList, HasAtLeastSixteenLevelsInFileOrder) {
  ASSERT_GE(Levels().size(), 16u);
  EXPECT_EQ(Levels()[0].Name, "Small house");
  int largest = 0;
  for (const LevelRecord& level : Levels()) largest = std::max(largest, level.BlocksCount);
  EXPECT_GE(largest, 950) << "the skyscraper";
}

// With an empty list even index 0 is out of range, so both calls must return null and leave a log
// line instead of reading the list.
TEST(LevelList, PlaceLevelRefusesAnIndexOutsideTheList) {
  testing::BuildingTestWorld t;
  std::vector<LvlConstructorElements> none;
  LogCapture log;
  EXPECT_EQ(PlaceLevel(t.world.scene, none, 0), nullptr);
  EXPECT_EQ(PlaceLevel(t.world.scene, none, -1), nullptr);
  EXPECT_TRUE(log.Contains("no built-in level"));
}

// One bad input and a piece of text that its log line must contain.
struct DamagedFile {
  const char* text;
  const char* logged;
};

class DamagedLevelFile : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedLevelFile, IsLeftOutWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(ParseLevelFile(GetParam().text, "bad.json"));
  EXPECT_TRUE(log.Contains(GetParam().logged)) << log.Texts().size();
}

// The cases are empty text, JSON cut off after a key, valid JSON that is not an object, and a
// well-formed level whose block list is null. The last one parses, so it is refused for its
// content and gets its own message.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedLevelFile,
                         ::testing::Values(DamagedFile{"", "bad.json"}, DamagedFile{"{\"Name\": ", "bad.json"},
                                           DamagedFile{"[1, 2]", "bad.json"},
                                           DamagedFile{"{\"Name\":\"x\",\"Building\":{\"BlockDataList\":null}}",
                                                       "no breakable blocks"}));

TEST(LevelFile, RoundTripsAndCorrectsAWrongBlockCount) {
  LevelRecord level;
  level.Name = "Shed";
  // Deliberately wrong: the list below holds two blocks, and reading must correct the count to 2.
  level.BlocksCount = 5;
  level.JointBreakForce = 1.5e6f;
  BlockData block;
  block.BlockName = "base_block";
  block.BlockPosition = {1, 2, 3};
  block.BlockRotation = {0, 0, 0, 1};
  block.FJList = {1};
  level.Building.BlockDataList = std::vector<BlockData>{block, block};
  LogCapture log;
  std::optional<LevelRecord> read = ParseLevelFile(LevelFileText(level), "shed.json");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->BlocksCount, 2);
  EXPECT_TRUE(log.Contains("holds 2"));
  // Putting the wrong count back lets one comparison of whole records prove that every other
  // compared field survived the round trip.
  read->BlocksCount = 5;
  EXPECT_EQ(*read, level);
  // The index counts from 0 and the file number from 1, so 6 gives 07. Letters become lower case,
  // spaces become underscores, and the exclamation mark in the next example is dropped.
  EXPECT_EQ(LevelFileName(6, "Office block"), "07_office_block.json");
  EXPECT_EQ(LevelFileName(11, "Factory with chimney!"), "12_factory_with_chimney.json");
}

// A folder of level files where some are damaged in every way a file can be.
class LevelFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    folder = std::filesystem::temp_directory_path() / ("rubble-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // resizes or loads it.
  void Write(const char* name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; }

  std::filesystem::path folder;
};

// A damaged shipped level used to be skipped, so that every later level moved up a number
// (--level 2 then played the third level).
TEST_F(LevelFolder, ADamagedLevelKeepsItsPlaceAndTheLaterLevelsTheirNumbers) {
  Write("01_first.json", LevelFileText(Levels()[0]));
  Write("02_row_houses.json", LevelFileText(Levels()[1]).substr(0, 200));  // cut short
  Write("03_third.json", LevelFileText(Levels()[2]));
  ASSERT_EQ(::mkfifo((folder / "04_pipe.json").c_str(), 0644), 0);  // would block a plain open
  Write("05_huge.json", "{}");
  // One byte over the limit is the smallest size that must be refused. The file has to exist
  // before it can be resized.
  std::filesystem::resize_file(folder / "05_huge.json", kMaxLevelFileBytes + 1);
  Write("06_last.json", LevelFileText(Levels()[3]));

  testing::BuildingTestWorld t;
  LogCapture log;
  auto levels = LoadLevelList(t.world.scene, t.lists.playBlocksDictionary, folder.string());
  ASSERT_EQ(levels.size(), 6u);
  // A file that cannot be loaded takes its name from the file name, so 02_row_houses.json is
  // listed as "Row houses". The empty problem text of the good levels matches any message, so
  // their messages are not really compared.
  const struct {
    bool available;
    std::string name;
    const char* problem;
  } expected[] = {{true, Levels()[0].Name, ""},         {false, "Row houses", "damaged"},
                  {true, Levels()[2].Name, ""},         {false, "Pipe", "cannot be read"},
                  {false, "Huge", "too large"},         {true, Levels()[3].Name, ""}};
  for (size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(levels[i].available, expected[i].available);
    EXPECT_EQ(levels[i].name, expected[i].name);
    EXPECT_NE(levels[i].unavailableMessage.find(expected[i].problem), std::string::npos) << levels[i].unavailableMessage;
    EXPECT_EQ(bool(levels[i].GameLvl), expected[i].available);
  }
  EXPECT_TRUE(log.Contains("02_row_houses.json"));
  EXPECT_TRUE(log.Contains("a pipe, not a regular file"));
  // Index 1 is the level that the log calls number 2; refusing it must not shift index 2, which is
  // placed just below.
  EXPECT_EQ(PlaceLevel(t.world.scene, levels, 1), nullptr);
  EXPECT_TRUE(log.Contains("level 2 (Row houses) is unavailable"));
  EXPECT_NE(PlaceLevel(t.world.scene, levels, 2), nullptr) << "the level after it plays under its own number";
}

TEST(LevelFile, MoreBlocksThanABuildingMayHaveAreRefusedBeforeAnythingIsBuilt) {
  LevelRecord level;
  level.Name = "Endless";
  BlockData block;
  block.BlockName = "base_block";
  block.BlockRotation = {0, 0, 0, 1};
  // One block more than the limit, 20001 against 20000, tests the exact boundary.
  level.Building.BlockDataList = std::vector<BlockData>(kMaxBlocksPerBuilding + 1, block);
  LogCapture log;
  EXPECT_FALSE(ParseLevelFile(LevelFileText(level), "endless.json"));
  EXPECT_TRUE(log.Contains("endless.json holds 20001 blocks, more than the 20000"));
  // The folder, the number prefix and the extension are removed, underscores become spaces and the
  // first letter is raised. A name without a number prefix works too.
  EXPECT_EQ(LevelNameFromFile("/x/07_office_block.json"), "Office block");
  EXPECT_EQ(LevelNameFromFile("plain.json"), "Plain");
}

}  // namespace
}  // namespace rubble
