#include "game/GameOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "platform/AssetFolder.h"

namespace rubble {
namespace {

struct Parsed {
  CommandLine options{GameOptionSpecs()};
  bool parsed = false;
  explicit Parsed(std::vector<const char*> args) {
    args.insert(args.begin(), "rubble");
    parsed = options.Parse(int(args.size()), args.data());
  }
};

TEST(GameOptionsTest, WeaponNamesAreReadInAnyCaseAndWithPlayersWords) {
  struct {
    const char* typed;
    const char* weapon;  // null: refused
  } cases[] = {{"Sphere", "Sphere"},       {"ball", "Sphere"},     {"BALL", "Sphere"}, {"rocket", "Rocket"},
               {"C4", "c4"},               {"c4", "c4"},           {"Robot", "robot"}, {"EarthQuake", "earthquake"},
               {"quake", "earthquake"},    {"bazooka", nullptr},   {"", nullptr},      {"c4 ", nullptr}};
  for (const auto& c : cases) {
    auto weapon = CanonicalWeaponName(c.typed);
    if (c.weapon)
      EXPECT_EQ(weapon, std::string(c.weapon)) << c.typed;
    else
      EXPECT_FALSE(weapon) << c.typed;
  }
}

TEST(GameOptionsTest, OptionsThatNeedAnotherAreRefusedWithTheirName) {
  struct {
    std::vector<const char*> args;
    const char* named;  // null: accepted
  } cases[] = {{{"--weapon", "ball"}, "--weapon"},
               {{"--tap", "10,10@3"}, "--tap"},
               {{"--detonate@30"}, "--detonate@"},
               {{"--seed", "4"}, "--seed"},
               {{"--level", "2", "--scene", "demo"}, "--scene"},
               {{"--level", "2", "--weapon", "ball", "--seed", "4", "--tap", "1,1@2"}, nullptr},
               {{"--scene", "catalogue", "--headless"}, nullptr}};
  for (const auto& c : cases) {
    Parsed p(c.args);
    ASSERT_TRUE(p.parsed) << p.options.error();
    std::string error;
    bool ok = CheckOptionCombinations(p.options, error);
    EXPECT_EQ(ok, c.named == nullptr) << c.args.front();
    if (c.named) {
      EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
  }
}

TEST(GameOptionsTest, PlayRequestReadsTheLevelWeaponSeedAndTapsInsideTheFrame) {
  Parsed p({"--level", "3", "--weapon", "C4", "--seed", "9", "--tap", "1279,719@5", "--detonate@40"});
  ASSERT_TRUE(p.parsed);
  PlayRequest request;
  std::string error;
  ASSERT_TRUE(ReadPlayRequest(p.options, FrameSize{}, false, request, error)) << error;
  EXPECT_EQ(request.play.level, 3);
  EXPECT_EQ(request.play.weapon, "c4");
  EXPECT_EQ(request.seed, 9u);
  ASSERT_EQ(request.play.taps.size(), 1u);
  EXPECT_EQ(request.play.taps[0].frame, 5);
  EXPECT_EQ(request.play.detonateFrames, std::vector<int>{40});
}

TEST(GameOptionsTest, PlayRequestRefusesTapsOutsideTheFrameAndUnknownWeapons) {
  struct {
    std::vector<const char*> args;
    FrameSize size;
    const char* named;
  } cases[] = {{{"--level", "1", "--tap", "1280,10@3"}, {}, "outside the 1280x720 frame"},
               {{"--level", "1", "--tap", "10,600@3"}, {800, 600}, "outside the 800x600 frame"},
               {{"--level", "1", "--weapon", "bazooka"}, {}, "bazooka"},
               {{"--level", "0"}, {}, "--level"},
               {{"--level", "1", "--seed", "-2"}, {}, "--seed"}};
  for (const auto& c : cases) {
    Parsed p(c.args);
    ASSERT_TRUE(p.parsed);
    PlayRequest request;
    std::string error;
    EXPECT_FALSE(ReadPlayRequest(p.options, c.size, false, request, error)) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

// --data-dir "" put the record files and the analytics log into the root folder.
TEST(GameOptionsTest, EmptyFolderNamesAreRefused) {
  for (const char* option : {"--data-dir", "--assets"}) {
    Parsed p({option, ""});
    ASSERT_TRUE(p.parsed);
    std::string error;
    EXPECT_FALSE(ApplyFileOptions(p.options, error)) << option;
    EXPECT_NE(error.find(option), std::string::npos) << error;
  }
}

TEST(GameOptionsTest, AssetsOptionNamesTheAssetFolder) {
  Parsed p({"--assets", "/opt/rubble/assets/"});
  std::string error;
  ASSERT_TRUE(ApplyFileOptions(p.options, error)) << error;
  LogCapture log;  // the folder does not exist: a warning says so
  EXPECT_EQ(AssetFolder(), "/opt/rubble/assets");
  EXPECT_EQ(AssetFolderOrigin(), "--assets");
  EXPECT_TRUE(log.Contains("holds no config.json"));
  SetAssetFolderOverride("");
  EXPECT_NE(AssetFolderOrigin(), "--assets");
}

// With --data-dir the per-user folder must not appear (asking the platform for it makes it).
TEST(GameOptionsTest, TheUserFolderIsNotMadeWhenADataFolderIsGiven) {
  const auto home = std::filesystem::temp_directory_path() / ("rubble-xdg-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  Parsed given({"--data-dir", "/tmp/elsewhere"});
  EXPECT_EQ(DataFolder(given.options), "/tmp/elsewhere");
  EXPECT_TRUE(std::filesystem::is_empty(home));
  Parsed absent({});
  EXPECT_EQ(DataFolder(absent.options).rfind(home.string(), 0), 0u) << "the control: without it the folder is made";
  if (saved)
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace rubble
