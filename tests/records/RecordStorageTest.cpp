#include "records/RecordStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "RecordTestSupport.h"
#include "platform/Config.h"
#include "records/Base64.h"
#include "records/TextCipher.h"

namespace rubble {
namespace {

using test::RecordWorld;

constexpr std::string_view kMark = "\xEF\xBB\xBF";

TEST(RecordStorage, PlainFileIsTheMarkThenTheJsonWithoutALineBreak) {
  RecordWorld world;
  PrefabData store;
  ASSERT_TRUE(world.records.Save("userBuildingsData", store).ok);
  const std::string& file = world.File("userBuildingsData");
  EXPECT_EQ(world.records.PathOf("userBuildingsData"), "/data/userBuildingsData");
  EXPECT_EQ(file, std::string(kMark) + ToRecordJson(store));
  EXPECT_NE(file.back(), '\n');
}

TEST(RecordStorage, EncodedFileIsBuiltInLayers) {
  RecordWorld world;
  world.records.encode = true;
  GameData data;
  ASSERT_TRUE(world.records.Save("tmp42", data).ok);
  const std::string file = world.File("tmp42");
  ASSERT_EQ(file.substr(0, 3), kMark);
  auto inner = TextCipher::Decode(file.substr(3), test::kPassPhrase);
  ASSERT_TRUE(inner);
  auto marked = Base64Decode(*inner);
  ASSERT_TRUE(marked);
  EXPECT_EQ(std::string(marked->begin(), marked->end()), std::string(kMark) + ToRecordJson(data));
}

TEST(RecordStorage, LoadsAHandWrittenStoreWithoutTheMark) {
  RecordWorld world;
  world.File("userBuildingsData") = "{ \"LvlList\" : { \"mine\" : { \"BlockDataList\" : null,\n"
                                    "  \"BlockDataTmpList\" : [ ] } },\n \"CurrentBlockIndex\" : 3 }\n";
  auto loaded = world.records.Load<PrefabData>("userBuildingsData");
  ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.error;
  EXPECT_EQ(loaded.record->LvlList.Keys(), std::vector<std::string>{"mine"});
  EXPECT_EQ(loaded.record->CurrentBlockIndex, 3);
  EXPECT_TRUE(loaded.record->addBlock);
}

TEST(RecordStorage, TellsMissingUnreadableAndNotARecordApart) {
  RecordWorld world;
  LogCapture log;
  EXPECT_EQ(world.records.Load<PrefabData>("userBuildingsData").status, LoadStatus::Missing);
  EXPECT_TRUE(log.Contains("userBuildingsData"));
  // Where no save reaches the disk, every load of the session finds no file: said once.
  EXPECT_EQ(world.records.Load<PrefabData>("userBuildingsData").status, LoadStatus::Missing);
  EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
  // Saved, then gone again (the folder removed while playing): said again.
  ASSERT_TRUE(world.records.Save("userBuildingsData", PrefabData{}).ok);
  world.storage.files.erase(world.records.PathOf("userBuildingsData"));
  EXPECT_EQ(world.records.Load<PrefabData>("userBuildingsData").status, LoadStatus::Missing);
  EXPECT_EQ(log.Lines().size(), 2u) << ::testing::PrintToString(log.Texts());

  world.File("userBuildingsData") = "\xEF\xBB\xBF{\"LvlList\":{\"cut";
  EXPECT_EQ(world.records.Load<PrefabData>("userBuildingsData").status, LoadStatus::NotRecord);
  world.File("userBuildingsData") = "[1,2]";
  EXPECT_EQ(world.records.Load<PrefabData>("userBuildingsData").status, LoadStatus::NotRecord);

  world.records.encode = true;
  world.File("tmp42") = "\xEF\xBB\xBF{\"WeaponType\":\"Sphere\"}";  // plain text where the encoded form belongs
  EXPECT_EQ(world.records.Load<GameData>("tmp42").status, LoadStatus::Unreadable);
  world.storage.files.erase(world.records.PathOf("tmp42"));
  world.storage.folders.insert(world.records.PathOf("tmp42"));
  EXPECT_TRUE(world.records.Exists("tmp42")) << "a folder of that name counts as existing";
  EXPECT_EQ(world.records.Load<GameData>("tmp42").status, LoadStatus::Unreadable);
}

TEST(RecordStorage, AlteredCiphertextWithAnIntactHeaderDoesNotDecode) {
  RecordWorld world;
  world.records.encode = true;
  ASSERT_TRUE(world.records.Save("tmp42", GameData()).ok);
  auto blob = *Base64Decode(world.File("tmp42").substr(3));
  for (std::size_t at : {std::size_t(64), blob.size() / 2, blob.size() - 1}) {
    auto altered = blob;
    altered[at] ^= 0x20;
    world.File("tmp42") = std::string(kMark) + Base64Encode(altered);
    LogCapture log;
    auto loaded = world.records.Load<GameData>("tmp42");
    // Either the padding breaks or the decrypted text is no longer Base64 / JSON.
    EXPECT_NE(loaded.status, LoadStatus::Loaded) << at;
    EXPECT_TRUE(log.Contains("records: tmp42: ")) << at;
  }
}

TEST(RecordStorage, RefusesFilesAboveTheSizeLimitUnread) {
  RecordWorld world;
  world.records.maxFileBytes = 1024;
  world.File("userBuildingsData") = std::string(2048, ' ');
  LogCapture log;
  auto loaded = world.records.Load<PrefabData>("userBuildingsData");
  EXPECT_TRUE(log.Contains("cannot read userBuildingsData"));
  EXPECT_EQ(loaded.status, LoadStatus::Unreadable);
  EXPECT_NE(loaded.error.find("limit"), std::string::npos);
}

TEST(RecordStorage, RefusesAnEmptyIdentifier) {
  RecordWorld world;
  LogCapture log;
  EXPECT_FALSE(world.records.Save("", GameData()).ok);
  EXPECT_EQ(world.records.Load<GameData>("").status, LoadStatus::Unreadable);
  EXPECT_TRUE(world.storage.files.empty());
  EXPECT_TRUE(log.Contains("empty identifier"));
}

TEST(RecordStorage, RootedIdentifierIsThePathAndTheFolderIsMadeBeforeEverySave) {
  RecordWorld world;
  ASSERT_TRUE(world.records.Save("/elsewhere/box/store", PrefabData()).ok);
  EXPECT_TRUE(world.storage.files.count("/elsewhere/box/store"));
  EXPECT_TRUE(world.storage.folders.count("/elsewhere/box"));
  world.storage.calls.clear();
  ASSERT_TRUE(world.records.Save("userBuildingsData", PrefabData()).ok);
  EXPECT_EQ(world.storage.calls, (std::vector<std::string>{"mkdir /data", "write /data/userBuildingsData"}));
}

TEST(RecordStorage, AFailedWriteReportsFailureAndKeepsTheOldFile) {
  RecordWorld world;
  PrefabData store;
  store.CurrentBlockIndex = 4;
  ASSERT_TRUE(world.records.Save("userBuildingsData", store).ok);
  const std::string before = world.File("userBuildingsData");
  world.storage.failWrites = 1;
  store.CurrentBlockIndex = 5;
  LogCapture log;
  WriteResult result = world.records.Save("userBuildingsData", store);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(log.Contains("cannot save userBuildingsData"));
  EXPECT_EQ(world.File("userBuildingsData"), before);
}

// Saving what the file holds writes nothing, in both forms; a change is written, and so is
// the same record over a file someone else changed or removed, or after a failed write.
TEST(RecordStorage, ASaveWritesOnlyWhatTheFileDoesNotHoldYet) {
  struct Case {
    const char* identifier;
    bool encode;
  };
  for (const Case c : {Case{"userBuildingsData", false}, Case{"tmp42", true}}) {
    SCOPED_TRACE(c.identifier);
    RecordWorld world;
    world.records.encode = c.encode;
    const std::string path = world.records.PathOf(c.identifier);
    auto writes = [&] { return std::count(world.storage.calls.begin(), world.storage.calls.end(), "write " + path); };
    GameData data;
    ASSERT_TRUE(world.records.Save(c.identifier, data).ok);
    ASSERT_TRUE(world.records.Save(c.identifier, data).ok);
    EXPECT_EQ(writes(), 1) << "saved twice unchanged";
    data.AdsCount = 7;
    ASSERT_TRUE(world.records.Save(c.identifier, data).ok);
    EXPECT_EQ(writes(), 2) << "a change";
    auto loaded = world.records.Load<GameData>(c.identifier);
    ASSERT_EQ(loaded.status, LoadStatus::Loaded);
    ASSERT_TRUE(world.records.Save(c.identifier, *loaded.record).ok);
    EXPECT_EQ(writes(), 2) << "what was just read";

    world.File(c.identifier) += " ";
    ASSERT_TRUE(world.records.Save(c.identifier, data).ok);
    EXPECT_EQ(writes(), 3) << "the file was changed by someone else";
    world.storage.files.erase(path);
    ASSERT_TRUE(world.records.Save(c.identifier, data).ok);
    EXPECT_EQ(writes(), 4) << "the file was removed";
    ASSERT_TRUE(world.storage.files.count(path));
    world.storage.failWrites = 1;
    data.AdsCount = 8;
    {
      LogCapture log;
      EXPECT_FALSE(world.records.Save(c.identifier, data).ok);
      EXPECT_TRUE(log.Contains("cannot save"));
    }
    ASSERT_TRUE(world.records.Save(c.identifier, data).ok);
    EXPECT_EQ(world.records.Load<GameData>(c.identifier).record->AdsCount, 8) << "written after the failure";
  }
}

TEST(RecordStorage, ThePassPhraseIsAConfigurationValueOfTenCharacters) {
  Config config = Config::Load(Config::DefaultPath());
  auto phrase = config.GetString("settingsPassPhrase");
  ASSERT_TRUE(phrase) << "assets/config.json needs settingsPassPhrase";
  EXPECT_EQ(phrase->size(), 10u);
  // The file written by the independent implementation opens with it.
  MemoryStorage storage;
  RecordStorage records(storage, *phrase);
  std::ifstream in(std::string(RUBBLE_TEST_DATA) + "/tmp42-independent", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  storage.files[records.PathOf("tmp42")] = bytes.str();
  records.encode = true;
  auto loaded = records.Load<GameData>("tmp42");
  ASSERT_EQ(loaded.status, LoadStatus::Loaded) << loaded.error;
  EXPECT_EQ(loaded.record->WeaponType, "Rocket");
  EXPECT_EQ(loaded.record->BallMass, 12345.5f);
  EXPECT_EQ(loaded.record->MusicValue, 0.5f);
  EXPECT_EQ(loaded.record->TimeStatus, 42);
  EXPECT_FALSE(loaded.record->controlFree);
  EXPECT_TRUE(loaded.record->controlJoystick);
  EXPECT_EQ(loaded.record->firstLaunch.ToIso(), "2025-06-01T10:00:00.0000000+02:00");
  EXPECT_EQ(loaded.record->RocketMass, 500.0f) << "members the file lacks keep their defaults";
}

}  // namespace
}  // namespace rubble
