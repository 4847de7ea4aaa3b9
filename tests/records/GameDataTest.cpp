#include "records/GameData.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "platform/GameVersion.h"

namespace rubble {
namespace {

using test::RecordWorld;

TEST(GameData, NewRecordDatesAreNowAndHalfAnHourLater) {
  const std::int64_t before = DateTime::Now().UniversalTicks();
  GameData data;
  const std::int64_t after = DateTime::Now().UniversalTicks();
  EXPECT_EQ(data.firstLaunch.kind, DateTimeKind::Local);
  EXPECT_GE(data.firstLaunch.UniversalTicks(), before);
  EXPECT_LE(data.firstLaunch.UniversalTicks(), after);
  EXPECT_EQ(data.nextReview.ticks - data.firstLaunch.ticks, 30 * 60 * DateTime::kTicksPerSecond);
}

// Each write encodes afresh (a new salt and vector): the same record written twice gives two
// different files. (A save over a file that holds the record already writes nothing, so the
// file is removed in between.)
TEST(GameData, EveryWriteIsADifferentFileThatLoadsToTheSameRecord) {
  RecordWorld world;
  GameData data;
  data.SoundEffectsValue = 0.7f;
  data.GDPRConsentValue = true;
  ASSERT_TRUE(GameData::Save(world.context, data));
  const std::string first = world.File("tmp42");
  auto a = GameData::Load(world.context);
  world.storage.files.erase(world.records.PathOf("tmp42"));
  ASSERT_TRUE(GameData::Save(world.context, data));
  EXPECT_NE(world.File("tmp42"), first);
  auto b = GameData::Load(world.context);
  EXPECT_EQ(ToRecordJson(*a), ToRecordJson(data));
  EXPECT_EQ(ToRecordJson(*b), ToRecordJson(data));
  EXPECT_TRUE(world.analytics.events.empty());
}

TEST(GameData, CopiesFromSeparateLoadsAreIndependent) {
  RecordWorld world;
  auto ui = GameData::Load(world.context);
  auto shot = GameData::Load(world.context);
  ASSERT_NE(ui, shot);
  EXPECT_EQ(GameData::data, shot);
  ui->BallMass = 99;
  EXPECT_EQ(shot->BallMass, 35000.0f);
  GameData::Save(world.context, *ui);
  EXPECT_EQ(GameData::Load(world.context)->BallMass, 99.0f);
}

TEST(GameData, VersionTextsAreDecimalNumbers) {
  EXPECT_EQ(GameData::ParseVersionNumber("1.7"), 1.7f);
  EXPECT_EQ(GameData::ParseVersionNumber("1.10"), 1.1f);
  EXPECT_EQ(GameData::ParseVersionNumber(" 2 "), 2.0f);
  for (const char* text : {"1.2.3", "abc", "", "1.7beta", "inf", "nan", "0x10"})
    EXPECT_FALSE(GameData::ParseVersionNumber(text)) << text;
}

struct MigrationCase {
  float storedOldVersion;
  const char* appVersion;
  bool runs;
  float oldVersionAfter;
};

class Migration : public testing::TestWithParam<MigrationCase> {};

TEST_P(Migration, RunsOnlyForAHigherDecimalVersion) {
  const MigrationCase& c = GetParam();
  RecordWorld world;
  auto ui = GameData::Load(world.context);
  ui->OldVersion = c.storedOldVersion;
  ui->TestLlv = 4;
  ui->MusicValue = 0.9f;
  ui->BallForce = 1234;
  ui->controlFree = false;
  ui->controlJoystick = true;
  ui->adsCheckInterval = 2;
  ui->testOldToUpdateCount = 1;
  GameData::Save(world.context, *ui);
  auto before = ui;

  EXPECT_EQ(GameData::MigrateOnUpdate(world.context, c.appVersion, ui), c.runs);
  EXPECT_EQ(ui->OldVersion, c.oldVersionAfter);
  auto stored = GameData::Load(world.context);
  EXPECT_EQ(stored->OldVersion, c.oldVersionAfter);
  EXPECT_EQ(stored->TestLlv, c.runs ? 9 : 4);
  EXPECT_EQ(stored->adsCheckInterval, c.runs ? 35 : 2);
  EXPECT_EQ(stored->testOldToUpdateCount, c.runs ? 7777 : 1);
  // The player's own settings stay as stored.
  EXPECT_EQ(stored->MusicValue, 0.9f);
  EXPECT_EQ(stored->BallForce, 1234.0f);
  EXPECT_TRUE(stored->controlJoystick);
  EXPECT_FALSE(stored->controlFree);
  if (!c.runs) {
    EXPECT_EQ(ui, before) << "no migration leaves the caller's record alone";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Migration,
                         testing::Values(MigrationCase{0, "1.7", true, 1.7f}, MigrationCase{1.7f, "1.9", true, 1.9f},
                                         MigrationCase{1.9f, "1.10", false, 1.9f},
                                         MigrationCase{1.7f, "1.7", false, 1.7f},
                                         MigrationCase{0, "1.2.3", false, 0}, MigrationCase{0, "abc", false, 0}));

TEST(GameData, NewInstallEndsItsFirstStartAtTheAppVersion) {
  RecordWorld world;
  auto ui = GameData::Load(world.context);
  EXPECT_TRUE(GameData::MigrateOnUpdate(world.context, "1.7", ui));
  EXPECT_EQ(ui->OldVersion, 1.7f);
  EXPECT_EQ(ui->UserAge, 0);
  EXPECT_FALSE(GameData::MigrateOnUpdate(world.context, "1.7", ui)) << "runs once";
  EXPECT_EQ(world.analytics.Names(), std::vector<std::string>{"data_second_catch"});
}

// The game's own version text must be one the migration can read: "0.1.0" could not be, so
// a player's record never moved past OldVersion 0.
TEST(GameData, TheGameVersionIsADecimalNumberTheMigrationReads) {
  auto number = GameData::ParseVersionNumber(GameVersion());
  ASSERT_TRUE(number) << GameVersion();
  EXPECT_GT(*number, 0.0f);
}

// A player updating from an older build: the stored record keeps the player's settings, takes
// the fresh record's update fields, and ends at this version, so the step runs once.
TEST(GameData, AnUpgradeFromAnOlderRecordRunsOnceAndKeepsThePlayersSettings) {
  RecordWorld world;
  GameData older;
  older.OldVersion = 0.05f;
  older.BallMass = 1234;
  older.WeaponType = "robot";
  older.TestLlv = 2;
  older.testOldToUpdateCount = 1;
  older.adsCheckInterval = 90;
  ASSERT_TRUE(GameData::Save(world.context, older));
  auto ui = GameData::Load(world.context);
  ASSERT_TRUE(GameData::MigrateOnUpdate(world.context, GameVersion(), ui));
  auto stored = GameData::Load(world.context);
  for (const GameData* record : {ui.get(), stored.get()}) {
    EXPECT_EQ(record->OldVersion, *GameData::ParseVersionNumber(GameVersion()));
    EXPECT_EQ(record->BallMass, 1234.0f);
    EXPECT_EQ(record->WeaponType, "robot");
    EXPECT_EQ(record->TestLlv, GameData().TestLlv);
    EXPECT_EQ(record->testOldToUpdateCount, GameData().testOldToUpdateCount);
    EXPECT_EQ(record->adsCheckInterval, 35);
  }
  EXPECT_FALSE(GameData::MigrateOnUpdate(world.context, GameVersion(), ui)) << "once per version";
}

TEST(GameData, RobotSizeKeepsWhateverIsStored) {
  RecordWorld world;
  GameData data;
  data.RobotSize = 7.25f;
  GameData::Save(world.context, data);
  EXPECT_EQ(GameData::Load(world.context)->RobotSize, 7.25f);
}

// The file form may carry NaN and Infinity (and any number); a weapon given one of them would
// silently do nothing (a ball of NaN mass) or break the simulation (a mass of zero or less).
struct UnusableValueCase {
  const char* member;
  const char* stored;
  float GameData::*field;
};

class UnusableWeaponValue : public testing::TestWithParam<UnusableValueCase> {};

TEST_P(UnusableWeaponValue, FallsBackToTheDefaultAndTheFileIsKept) {
  const UnusableValueCase& c = GetParam();
  RecordWorld world;
  world.records.encode = true;
  const std::string json = std::string("{\"WeaponType\":\"c4\",\"") + c.member + "\":" + c.stored + "}";
  ASSERT_TRUE(world.records.SaveText("tmp42", json).ok);
  const std::string original = world.File("tmp42");
  LogCapture log;
  auto loaded = GameData::Load(world.context);
  EXPECT_EQ((*loaded).*c.field, GameData().*c.field) << c.member << " = " << c.stored;
  EXPECT_EQ(loaded->WeaponType, "c4") << "the usable members are kept";
  EXPECT_TRUE(log.Contains(c.member)) << "the log names the member";
  int copies = 0;
  for (const auto& [path, bytes] : world.storage.files)
    if (path.find("tmp42.partial-") != std::string::npos) copies += bytes == original;
  EXPECT_EQ(copies, 1) << "the original is kept as a copy before a save drops the value";
  log.Clear();
  GameData::Load(world.context);
  EXPECT_FALSE(log.Contains(c.member)) << "logged once, not at every load";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableWeaponValue,
    testing::Values(UnusableValueCase{"BallMass", "NaN", &GameData::BallMass},
                    UnusableValueCase{"BallMass", "0", &GameData::BallMass},
                    UnusableValueCase{"BallForce", "Infinity", &GameData::BallForce},
                    UnusableValueCase{"BallSize", "-3", &GameData::BallSize},
                    UnusableValueCase{"RobotMass", "-Infinity", &GameData::RobotMass},
                    UnusableValueCase{"RocketSpeed", "3e38", &GameData::RocketSpeed},
                    UnusableValueCase{"RocketMass", "NaN", &GameData::RocketMass},
                    UnusableValueCase{"C4Delay", "-1", &GameData::C4Delay},
                    UnusableValueCase{"EarthquakeDuration", "0", &GameData::EarthquakeDuration},
                    UnusableValueCase{"EarthquakeShocksCount", "1e9", &GameData::EarthquakeShocksCount},
                    UnusableValueCase{"MusicValue", "1.5", &GameData::MusicValue},
                    UnusableValueCase{"SoundEffectsValue", "NaN", &GameData::SoundEffectsValue},
                    UnusableValueCase{"rotSliderVal", "Infinity", &GameData::rotSliderVal}));

TEST(GameData, ValuesAtTheEdgesOfTheirRangesAreKept) {
  RecordWorld world;
  world.records.encode = true;
  ASSERT_TRUE(world.records
                  .SaveText("tmp42", "{\"BallForce\":0,\"MusicValue\":1,\"SoundEffectsValue\":0,\"C4Delay\":0,"
                                     "\"BallMass\":1e-3,\"RocketSize\":0}")
                  .ok);
  auto loaded = world.records.Load<GameData>("tmp42");
  ASSERT_EQ(loaded.status, LoadStatus::Loaded);
  EXPECT_EQ(loaded.report.unconvertibleCount, 0u);
  EXPECT_EQ(loaded.record->BallMass, 1e-3f);
  EXPECT_EQ(loaded.record->MusicValue, 1.0f);
}

TEST(GameData, AnUnknownWeaponFallsBackToTheBall) {
  for (const char* type : {"Laser", "", "sphere"}) {
    RecordWorld world;
    world.records.encode = true;
    ASSERT_TRUE(world.records.SaveText("tmp42", std::string("{\"WeaponType\":\"") + type + "\"}").ok);
    LogCapture log;
    EXPECT_EQ(GameData::Load(world.context)->WeaponType, "Sphere") << type;
    EXPECT_TRUE(log.Contains("\"" + std::string(type) + "\" is none of the five")) << type;
  }
}

}  // namespace
}  // namespace rubble
