#include "records/LoadOrCreate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "RecordTestSupport.h"
#include "records/Base64.h"

namespace rubble {
namespace {

using test::RecordWorld;

std::vector<std::string> AsideFiles(const RecordWorld& world, const std::string& label) {
  std::vector<std::string> found;
  for (const auto& [path, bytes] : world.storage.files)
    if (path.find("." + label + "-") != std::string::npos) found.push_back(path);
  return found;
}

TEST(LoadOrCreate, FirstStartCreatesBothFilesWithDefaults) {
  RecordWorld world;
  auto settings = GameData::Load(world.context);
  auto store = PrefabData::Load(world.context);
  EXPECT_EQ(world.analytics.Names(), (std::vector<std::string>{"data_second_catch", "data_second_catch"}));
  EXPECT_EQ(world.localization.language, "English");
  EXPECT_TRUE(world.Has("tmp42"));
  EXPECT_TRUE(world.Has("userBuildingsData"));
  EXPECT_EQ(GameData::data, settings);
  EXPECT_EQ(PrefabData::data, store);
  EXPECT_EQ(settings->WeaponType, "Sphere");
  EXPECT_EQ(settings->UserAge, 0);
  EXPECT_TRUE(store->LvlList.Empty());
  EXPECT_EQ(store->CurrentConstructionLvlIndex, 0);
  EXPECT_EQ(store->CurrentConstructionLvlIndexKey, "");
  EXPECT_EQ(store->CurrentBlockIndex, 0);
  EXPECT_TRUE(store->addBlock);
  EXPECT_TRUE(AsideFiles(world, "unreadable").empty()) << "nothing to keep on a first start";
  // Later starts load what was written, with no events.
  world.analytics.events.clear();
  GameData::Load(world.context);
  PrefabData::Load(world.context);
  EXPECT_TRUE(world.analytics.events.empty());
}

TEST(LoadOrCreate, UndecodableSettingsAreKeptAsideThenReplaced) {
  RecordWorld world;
  auto first = GameData::Load(world.context);
  first->BallMass = 1;
  GameData::Save(world.context, *first);
  auto blob = *Base64Decode(world.File("tmp42").substr(3));
  blob[80] ^= 1;  // the header is intact, the ciphertext is not
  const std::string damaged = "\xEF\xBB\xBF" + Base64Encode(blob);
  world.File("tmp42") = damaged;
  world.analytics.events.clear();
  world.localization.language = "Russian";

  LogCapture log;
  auto loaded = GameData::Load(world.context);
  EXPECT_EQ(loaded->BallMass, 35000.0f);
  EXPECT_EQ(world.analytics.Names(), std::vector<std::string>{"data_first_catch"});
  EXPECT_EQ(world.localization.language, "English");
  auto aside = AsideFiles(world, "unreadable");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(world.storage.files[aside[0]], damaged) << "the damaged file is kept byte for byte";
  EXPECT_EQ(aside[0].rfind("/data/tmp42.unreadable-", 0), 0u) << aside[0];
  EXPECT_TRUE(log.Contains(aside[0])) << "the log says where it went";
  EXPECT_EQ(world.records.Load<GameData>("tmp42").status, LoadStatus::Loaded) << "defaults were written";
}

class UnusableStore : public testing::TestWithParam<const char*> {};

TEST_P(UnusableStore, IsKeptAsideBeforeDefaultsReplaceIt) {
  RecordWorld world;
  world.File("userBuildingsData") = GetParam();
  LogCapture log;
  auto store = PrefabData::Load(world.context);
  EXPECT_TRUE(store->LvlList.Empty());
  EXPECT_EQ(world.analytics.Names(), std::vector<std::string>{"data_second_catch"});
  auto aside = AsideFiles(world, "unreadable");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(world.storage.files[aside[0]], GetParam());
  EXPECT_TRUE(log.Contains(aside[0]));
  EXPECT_EQ(world.File("userBuildingsData"), "\xEF\xBB\xBF" + ToRecordJson(PrefabData()));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableStore,
                         testing::Values("\xEF\xBB\xBF{\"LvlList\":{\"29122026-5\":{\"BlockDataList\":[{\"Bl",
                                         "[{\"LvlList\":{}}]", "", "\x01\x02garbage"));

TEST(LoadOrCreate, AFolderInTheWayIsMovedAsideToo) {
  RecordWorld world;
  world.storage.folders.insert(world.records.PathOf("tmp42"));
  LogCapture log;
  auto loaded = GameData::Load(world.context);
  EXPECT_TRUE(log.Contains("not a regular file"));
  EXPECT_EQ(world.analytics.Names(), std::vector<std::string>{"data_first_catch"});
  EXPECT_EQ(world.records.Load<GameData>("tmp42").status, LoadStatus::Loaded);
  EXPECT_EQ(world.storage.folders.count(world.records.PathOf("tmp42")), 0u);
}

TEST(LoadOrCreate, AStoreWithValuesThatFellBackIsCopiedOnceAndStillLoads) {
  RecordWorld world;
  const std::string text =
      "\xEF\xBB\xBF{\"LvlList\":{\"k\":{\"BlockDataList\":[{\"BlockName\":\"a\",\"FJList\":[\"zero\"]}],"
      "\"BlockDataTmpList\":[]}},\"CurrentBlockIndex\":2}";
  world.File("userBuildingsData") = text;
  LogCapture log;
  auto store = PrefabData::Load(world.context);
  PrefabData::Load(world.context);  // another holder loading the same file makes no second copy
  EXPECT_EQ(store->CurrentBlockIndex, 2);
  EXPECT_TRUE(store->LvlList.Contains("k"));
  EXPECT_TRUE(world.analytics.events.empty());
  auto copies = AsideFiles(world, "partial");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(world.storage.files[copies[0]], text);
  EXPECT_TRUE(log.Contains("LvlList[k].BlockDataList"));
}

TEST(LoadOrCreate, WhenTheDefaultCannotBeWrittenTheDefaultStaysInUse) {
  RecordWorld world;
  world.storage.failWrites = 1;
  LogCapture log;
  auto store = PrefabData::Load(world.context);
  EXPECT_TRUE(log.Contains("cannot save userBuildingsData: writes are set to fail"));
  ASSERT_TRUE(store);
  EXPECT_EQ(PrefabData::data, store);
  EXPECT_TRUE(store->addBlock);
  EXPECT_EQ(world.analytics.Names(), std::vector<std::string>{"data_second_catch"});
  EXPECT_FALSE(world.Has("userBuildingsData"));
}

// A file that cannot be kept aside (a full disk, a name too long for one more suffix) must
// never be replaced: the game plays with defaults in memory and says so once.
TEST(LoadOrCreate, AnUnreadableFileThatCannotBeKeptAsideIsNeverReplaced) {
  RecordWorld world;
  const std::string damaged = "\xEF\xBB\xBF{\"LvlList\":{\"mine\":{\"BlockDataList\":[{\"Bl";
  world.File("userBuildingsData") = damaged;
  std::vector<std::string> notices;
  world.records.SetNoticeHandler([&](const std::string& text) { notices.push_back(text); });
  world.storage.failRenames = 2;
  LogCapture log;
  auto store = PrefabData::Load(world.context);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->LvlList.Empty()) << "defaults in memory";
  EXPECT_EQ(world.File("userBuildingsData"), damaged) << "the original is untouched";
  EXPECT_TRUE(AsideFiles(world, "unreadable").empty());
  EXPECT_TRUE(world.records.IsProtected("userBuildingsData"));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("userBuildingsData"), std::string::npos) << notices[0];

  // The next save retries the copy; while that fails nothing is written and nothing repeated.
  store->LvlList.Add("new", {});
  log.Clear();
  EXPECT_FALSE(PrefabData::Save(world.context, *store));
  EXPECT_EQ(world.File("userBuildingsData"), damaged);
  EXPECT_EQ(notices.size(), 1u) << "said once";
  EXPECT_FALSE(log.Contains("could not keep a copy")) << "logged once";
  EXPECT_EQ(world.records.saveErrors(), 1) << "this save; no defaults were written at start";

  // Once the copy can be made, saving resumes and the original is kept aside first.
  EXPECT_TRUE(PrefabData::Save(world.context, *store));
  auto aside = AsideFiles(world, "unreadable");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(world.storage.files[aside[0]], damaged);
  EXPECT_TRUE(PrefabData::Load(world.context)->LvlList.Contains("new"));
}

TEST(LoadOrCreate, APartlyUsableFileWhoseCopyCannotBeWrittenIsNotOverwritten) {
  RecordWorld world;
  const std::string text = "\xEF\xBB\xBF{\"LvlList\":{},\"CurrentBlockIndex\":\"two\",\"addBlock\":false}";
  world.File("userBuildingsData") = text;
  world.storage.capacityBytes = text.size() + 10;  // no room for a copy: the disk is full
  LogCapture log;
  auto store = PrefabData::Load(world.context);
  EXPECT_FALSE(store->addBlock) << "what could be read is used";
  EXPECT_TRUE(log.Contains("No space left on device"));
  EXPECT_FALSE(PrefabData::Save(world.context, *store)) << "a save would drop the unusable value";
  EXPECT_EQ(world.File("userBuildingsData"), text);

  world.storage.capacityBytes = SIZE_MAX;
  EXPECT_TRUE(PrefabData::Save(world.context, *store));
  auto copies = AsideFiles(world, "partial");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(world.storage.files[copies[0]], text);
}

// With no save in the session, every start meets the same partly unusable file again.
TEST(LoadOrCreate, OneCopyPerDistinctContentAcrossStarts) {
  MemoryStorage storage;
  RecordingLocalization localization;
  RecordingAnalytics analytics;
  auto start = [&](const std::string& text) {
    storage.files["/data/userBuildingsData"] = text;
    RecordStorage records(storage, test::kPassPhrase);
    RecordContext context{records, localization, analytics};
    PrefabData::Load(context);
  };
  const std::string first = "{\"LvlList\":{},\"CurrentBlockIndex\":\"x\"}";
  const std::string second = "{\"LvlList\":{},\"CurrentBlockIndex\":\"y\"}";
  LogCapture log;
  for (int run = 0; run < 3; ++run) start(first);
  start(second);
  start(first);
  std::vector<std::string> copies;
  for (const auto& [path, bytes] : storage.files)
    if (path.find("userBuildingsData.partial-") != std::string::npos) copies.push_back(bytes);
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{first, second}));
  PrefabData::data.reset();
}

TEST(LoadOrCreate, ASettingsFileWithAStrayLineBreakKeepsItsSettings) {
  RecordWorld world;
  GameData data;
  data.BallMass = 1234;
  ASSERT_TRUE(GameData::Save(world.context, data));
  for (const char* tail : {"\n", "\r\n", "\n\n  "}) {
    std::string& file = world.File("tmp42");
    const std::string clean = file;
    file += tail;
    EXPECT_EQ(GameData::Load(world.context)->BallMass, 1234.0f) << "trailing " << testing::PrintToString(tail);
    EXPECT_TRUE(world.analytics.events.empty());
    world.File("tmp42") = clean;
  }
  world.File("tmp42").insert(60, "\n");
  EXPECT_EQ(GameData::Load(world.context)->BallMass, 1234.0f) << "a line break inside";
  EXPECT_TRUE(AsideFiles(world, "unreadable").empty());
}

}  // namespace
}  // namespace rubble
