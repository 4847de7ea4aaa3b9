#include "engine/render/QualitySettings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace rubble {

namespace {

constexpr QualityLevel kLevels[QualitySettings::kLevelCount] = {
    {0, false, 0, 0.25f, 0.50f, 1.0f},     // VeryLow
    {0, false, 0, 0.50f, 0.75f, 1.0f},     // Low
    {1024, false, 2, 0.60f, 0.85f, 1.0f},  // Normal
    {1024, false, 2, 0.80f, 1.00f, 1.0f},  // Hight
    {2048, true, 4, 1.00f, 1.00f, 1.0f},   // Very hight
    {2048, true, 4, 1.00f, 1.00f, 1.5f},   // Ultra
};

constexpr std::string_view kFilePrefix = "qualityLevel ";

}  // namespace

const QualityLevel& QualitySettings::Level(int level) {
  if (level < 0) level = 0;
  if (level >= kLevelCount) level = kLevelCount - 1;
  return kLevels[level];
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  if (level < 0 || level >= kLevelCount) {
    Log::Warning("quality: level " + std::to_string(level) + " does not exist (0 to 5); keeping level " +
                 std::to_string(level_));
    return;
  }
  level_ = level;
  Store();
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> list = {"VeryLow", "Low", "Normal", "Hight", "Very hight", "Ultra"};
  return list;
}

std::string QualitySettings::FileText(int level) { return std::string(kFilePrefix) + std::to_string(level) + "\n"; }

int QualitySettings::ParseFileText(const std::string& text) {
  std::string_view rest(text);
  if (rest.substr(0, kFilePrefix.size()) != kFilePrefix) return -1;
  rest.remove_prefix(kFilePrefix.size());
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r' || rest.back() == ' ')) rest.remove_suffix(1);
  int level = -1;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), level);
  if (error != std::errc() || end != rest.data() + rest.size() || level < 0 || level >= kLevelCount) return -1;
  return level;
}

void QualitySettings::UseFile(const std::string& path) {
  path_ = path;
  if (path_.empty()) return;
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) {
    level_ = kDefaultLevel;
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The file is a few bytes; anything much longer is not ours.
  int stored = text.str().size() <= 64 ? ParseFileText(text.str()) : -1;
  if (stored < 0) {
    Log::Warning("quality: " + path_ + " holds no quality level; starting at level " + std::to_string(kDefaultLevel) +
                 " (the file is rewritten at the next change)");
    level_ = kDefaultLevel;
    return;
  }
  level_ = stored;
}

void QualitySettings::Store() {
  if (path_.empty()) return;
  namespace fs = std::filesystem;
  const fs::path target(path_);
  const fs::path temporary = target.string() + ".tmp";
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << FileText(level_);
    written = bool(out.flush());
  }
  std::error_code error;
  if (written) fs::rename(temporary, target, error);
  if (!written || error) {
    fs::remove(temporary, error);
    Log::Warning("quality: cannot write " + path_ + "; level " + std::to_string(level_) +
                 " holds for this run only");
  }
}

}  // namespace rubble
