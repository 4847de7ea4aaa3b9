#include "platform/Analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace rubble {
namespace {

TEST(DesktopAnalytics, AppendsOneJsonObjectPerEvent) {
  const auto path = std::filesystem::temp_directory_path() / ("rubble-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove(path);
  {
    DesktopAnalytics analytics(path.string());
    analytics.SendEvent("data_second_catch");
    analytics.SendEvent("lvl_statistic", {{"lvlIndex", 3}});
    analytics.SendEvent("lvl_statistic_type", {{"lvlIndex", std::string("base")}});
  }
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "data_second_catch");
  EXPECT_FALSE(lines[0].contains("values"));
  EXPECT_EQ(lines[1]["values"]["lvlIndex"], 3);
  EXPECT_EQ(lines[2]["values"]["lvlIndex"], "base");
  EXPECT_TRUE(lines[2]["time"].is_string());
}

TEST(DesktopAnalytics, LinesNameTheTimeFirstThenTheEventThenItsValues) {
  const auto path = std::filesystem::temp_directory_path() / ("rubble-analytics-order-" + std::to_string(::getpid()));
  std::filesystem::remove(path);
  {
    DesktopAnalytics analytics(path.string());
    analytics.SendEvent("user_age", {{"age", 30}});
    analytics.SendEvent("gdpr_no");
  }
  std::ifstream in(path);
  std::string withValues, without;
  std::getline(in, withValues);
  std::getline(in, without);
  std::filesystem::remove(path);
  EXPECT_EQ(withValues.find("{\"time\":\""), 0u) << withValues;
  EXPECT_NE(withValues.find("\",\"event\":\"user_age\",\"values\":{\"age\":30}}"), std::string::npos) << withValues;
  EXPECT_NE(without.find("\",\"event\":\"gdpr_no\"}"), std::string::npos) << without;
}

// A log that would pass its limit becomes "<log>.1" (replacing the older one) and a new log
// begins; no event is lost across one rotation and the two files stay near the limit.
TEST(DesktopAnalytics, TheLogIsRotatedAtItsLimitKeepingOneOldFile) {
  const auto folder = std::filesystem::temp_directory_path() / ("rubble-analytics-rot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto path = folder / "analytics.jsonl";
  const std::size_t limit = 1000;
  {
    // A log from an earlier run counts towards the limit.
    std::ofstream(path) << std::string(900, 'x') << '\n';
    DesktopAnalytics analytics(path.string(), limit);
    for (int i = 0; i < 40; ++i) analytics.SendEvent("lvl_statistic", {{"lvlIndex", i}});
  }
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  };
  const auto current = read(path);
  const auto old = read(folder / "analytics.jsonl.1");
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
  EXPECT_LE(std::filesystem::file_size(path), limit);
  EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl.1"), limit);
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(old.empty());
  EXPECT_EQ(current.back()["values"]["lvlIndex"], 39);
  EXPECT_EQ(old.back()["values"]["lvlIndex"].get<int>() + 1, current.front()["values"]["lvlIndex"].get<int>())
      << "the old file ends where the new one begins";
  std::filesystem::remove_all(folder);
}

TEST(DesktopAnalytics, AnUnwritableLogIsReportedOnceAndIgnored) {
  LogCapture log;
  DesktopAnalytics analytics("/nonexistent-folder/analytics.jsonl");
  analytics.SendEvent("shot_sphere");
  analytics.SendEvent("shot_rocket");
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(RecordingAnalytics, KeepsEventsInOrderWithTheirValues) {
  RecordingAnalytics analytics;
  analytics.SendEvent("user_age", {{"age", 30}});
  analytics.SendEvent("level_complete");
  EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"user_age", "level_complete"}));
  EXPECT_TRUE(analytics.events[0].hasValues);
  EXPECT_EQ(std::get<std::int32_t>(analytics.events[0].values.at("age")), 30);
  EXPECT_FALSE(analytics.events[1].hasValues);
}

}  // namespace
}  // namespace rubble
