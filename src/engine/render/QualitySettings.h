#pragma once
// The graphics quality level, 0 "VeryLow" to 5 "Ultra", and what each level draws:
//
//   level  name         shadows            multisampling  particles  render scale
//   0      VeryLow      off                off            25 %       50 %
//   1      Low          off                off            50 %       75 %
//   2      Normal       1024 px            2x             60 %       85 %
//   3      Hight        1024 px            2x             80 %       100 %
//   4      Very hight   2048 px, soft      4x             100 %      100 %
//   5      Ultra        2048 px, soft      4x             100 %      100 %, shadows reach 1.5x
//
// Particles: each system emits that share of its particles and keeps at most that share of
// its maxParticles. Render scale: the world is drawn at that fraction of the screen's width
// and height and stretched to fill it (the interface is drawn at full size on top).
// Multisampling takes what the context offers (fewer samples, or none, if it offers less).
// Game code reads the index as well: broken blocks release smoke only above level 3.
//
// Everything applies from the next frame, the multisampled target and shadow map included.
//
// Lasting choice: the level lives in a small file of its own in the data folder, not in the
// settings record (which stores no quality). UseFile(path) at start loads it (a run without a
// file, or with a damaged one, starts at the highest level) and from then on every change is
// written there at once, to a temporary file renamed over the old one so a crash never leaves
// half a file. Without UseFile nothing is stored (tests, tools).
//
// Main thread only, like the renderer.
#include <string>
#include <vector>

namespace rubble {

struct QualityLevel {
  int shadowMapSize;       // pixels a side; 0 = no shadows
  bool softShadows;        // filtered edges
  int msaaSamples;         // 0 = no multisampling
  float particleShare;     // 0..1
  float renderScale;       // 0..1 of the screen's width and height
  float shadowReach;       // multiplies RenderSettings::shadowDistance
};

class QualitySettings {
 public:
  static constexpr int kLevelCount = 6;
  static constexpr int kDefaultLevel = kLevelCount - 1;

  static int GetQualityLevel() { return level_; }
  // Out-of-range levels are refused with a log line. The renderer applies a new level at its
  // next frame, expensive changes included (`applyExpensiveChanges` is kept for callers that
  // pass it; every change here applies at once). Written to the level file when one is used.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const std::vector<std::string>& names();

  // The current level's contents, and any level's.
  static const QualityLevel& current() { return Level(level_); }
  static const QualityLevel& Level(int level);
  static bool shadowsEnabled() { return current().shadowMapSize > 0; }
  static int shadowMapSize() { return current().shadowMapSize > 0 ? current().shadowMapSize : 1024; }

  // Stores the level in `path` from now on and loads it from there: the stored level when the
  // file holds one, else the default level (a damaged file is logged). An empty path stops
  // storing and leaves the level as it is.
  static void UseFile(const std::string& path);
  static const std::string& file() { return path_; }
  // The level file's text for a level, and the level in a text (-1 when it holds none).
  static std::string FileText(int level);
  static int ParseFileText(const std::string& text);

 private:
  static void Store();
  static inline int level_ = kDefaultLevel;
  static inline std::string path_;
};

}  // namespace rubble
