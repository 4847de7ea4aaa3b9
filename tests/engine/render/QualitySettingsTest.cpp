#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace rubble::testing {
namespace {

namespace fs = std::filesystem;

class QualitySettingsTest : public ::testing::Test {
 protected:
  QualitySettingsTest() {
    folder = fs::temp_directory_path() / ("rubble-quality-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "quality.txt").string();
  }
  ~QualitySettingsTest() override {
    QualitySettings::UseFile("");
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    fs::remove_all(folder);
  }
  void Write(const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  fs::path folder;
  std::string path;
};

TEST_F(QualitySettingsTest, SixNamedLevelsAndOutOfRangeIsRefused) {
  ASSERT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::names()[0], "VeryLow");
  EXPECT_EQ(QualitySettings::names()[5], "Ultra");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5) << "a run without a stored level starts at the highest";
  QualitySettings::SetQualityLevel(2);
  LogCapture log;
  for (int bad : {-1, 6, 1000}) QualitySettings::SetQualityLevel(bad);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(log.Contains("does not exist"));
  EXPECT_TRUE(QualitySettings::shadowsEnabled());
  QualitySettings::SetQualityLevel(1);
  EXPECT_FALSE(QualitySettings::shadowsEnabled());
}

// Each level draws at least as much as the one below it, so a higher level never costs less.
TEST_F(QualitySettingsTest, LevelsGrowInEveryRespect) {
  for (int level = 1; level < QualitySettings::kLevelCount; ++level) {
    const QualityLevel& low = QualitySettings::Level(level - 1);
    const QualityLevel& high = QualitySettings::Level(level);
    EXPECT_GE(high.shadowMapSize, low.shadowMapSize) << level;
    EXPECT_GE(high.softShadows, low.softShadows) << level;
    EXPECT_GE(high.msaaSamples, low.msaaSamples) << level;
    EXPECT_GE(high.particleShare, low.particleShare) << level;
    EXPECT_GE(high.renderScale, low.renderScale) << level;
    EXPECT_GE(high.shadowReach, low.shadowReach) << level;
    EXPECT_NE(std::tie(high.shadowMapSize, high.msaaSamples, high.particleShare, high.renderScale, high.shadowReach),
              std::tie(low.shadowMapSize, low.msaaSamples, low.particleShare, low.renderScale, low.shadowReach))
        << "level " << level << " adds nothing to level " << level - 1;
  }
  EXPECT_EQ(QualitySettings::Level(0).shadowMapSize, 0);
  EXPECT_EQ(QualitySettings::Level(2).shadowMapSize, 1024);
  EXPECT_EQ(QualitySettings::Level(4).shadowMapSize, 2048);
  EXPECT_EQ(QualitySettings::Level(1).msaaSamples, 0);
  EXPECT_EQ(QualitySettings::Level(3).msaaSamples, 2);
  EXPECT_EQ(QualitySettings::Level(5).msaaSamples, 4);
}

TEST_F(QualitySettingsTest, TheChosenLevelHoldsInTheNextRun) {
  QualitySettings::UseFile(path);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel) << "no file yet";
  QualitySettings::SetQualityLevel(1);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // The next run: the program starts at the default and reads the file.
  QualitySettings::UseFile("");
  QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
  QualitySettings::UseFile(path);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(QualitySettingsTest, ADamagedFileStartsAtTheDefaultAndIsRewritten) {
  for (const char* text : {"", "qualityLevel 9\n", "qualityLevel -1\n", "qualityLevel 2x\n", "level 2\n"}) {
    Write(text);
    QualitySettings::SetQualityLevel(0);
    LogCapture log;
    QualitySettings::UseFile(path);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel) << '"' << text << '"';
    EXPECT_TRUE(log.Contains("holds no quality level")) << '"' << text << '"';
    QualitySettings::UseFile("");
  }
  LogCapture quiet;
  QualitySettings::UseFile(path);
  QualitySettings::SetQualityLevel(3);
  QualitySettings::UseFile(path);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST_F(QualitySettingsTest, AnUnwritableFolderKeepsTheLevelForTheRun) {
  QualitySettings::UseFile((folder / "missing" / "quality.txt").string());
  LogCapture log;
  QualitySettings::SetQualityLevel(2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
}  // namespace rubble::testing
