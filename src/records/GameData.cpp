#include "records/GameData.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace rubble {

namespace {

// The ranges a weapon value may take. They are wide enough for every value the physics
// panel's sliders give; they refuse what breaks the simulation: a mass or size of zero or
// less (a body of mass 0 is static, a negative one explodes the solver), values so large
// that single-precision positions overflow, and NaN or infinity, which the file form can
// carry but which leave a body doing nothing. `positive` excludes the minimum itself.
// RobotSize is absent: nothing reads it, so whatever is stored is kept.
struct ValueRange {
  float GameData::*member;
  const char* name;
  float min;
  float max;
  bool positive;
};

constexpr ValueRange kValueRanges[] = {
    {&GameData::posSliderVal, "posSliderVal", 0, 1000, false},
    {&GameData::rotSliderVal, "rotSliderVal", 0, 360, false},
    {&GameData::BallMass, "BallMass", 0, 1e7f, true},
    {&GameData::BallForce, "BallForce", 0, 1e5f, false},
    {&GameData::BallSize, "BallSize", 0, 100, true},
    {&GameData::RobotMass, "RobotMass", 0, 1e6f, true},
    {&GameData::RobotForce, "RobotForce", 0, 1e5f, false},
    {&GameData::RocketSize, "RocketSize", 0, 100, false},
    {&GameData::RocketSpeed, "RocketSpeed", 0, 1e4f, false},
    {&GameData::RocketMass, "RocketMass", 0, 1e7f, true},
    {&GameData::C4Velocity, "C4Velocity", 0, 1e3f, false},
    {&GameData::C4ExplosionForce, "C4ExplosionForce", 0, 1e4f, false},
    {&GameData::C4Delay, "C4Delay", 0, 60, false},
    {&GameData::EarthquakePower, "EarthquakePower", 0, 1e3f, false},
    {&GameData::EarthquakeDuration, "EarthquakeDuration", 0, 600, true},
    {&GameData::EarthquakeShocksCount, "EarthquakeShocksCount", 0, 1000, false},
    {&GameData::Acceleration, "Acceleration", 0, 1e3f, false},
    {&GameData::MusicValue, "MusicValue", 0, 1, false},
    {&GameData::SoundEffectsValue, "SoundEffectsValue", 0, 1, false},
};

constexpr const char* kWeaponTypes[] = {"Sphere", "Rocket", "c4", "robot", "earthquake"};

bool InRange(float value, const ValueRange& range) {
  if (!std::isfinite(value) || value > range.max) return false;
  return range.positive ? value > range.min : value >= range.min;
}

}  // namespace

GameData::GameData() : firstLaunch(DateTime::Now()), nextReview(firstLaunch.AddSeconds(30 * 60)) {}

std::shared_ptr<GameData> GameData::Load(RecordContext& context) {
  return LoadOrCreate<GameData>(context, kIdentifier, true);
}

bool GameData::Save(RecordContext& context, const GameData& record) {
  context.records.encode = true;
  return context.records.Save(kIdentifier, record).ok;
}

void GameData::RewriteOldData(RecordContext& context) {
  const GameData fresh;
  std::shared_ptr<GameData> stored = Load(context);
  stored->testOldToUpdateCount = fresh.testOldToUpdateCount;
  stored->TestLlv = fresh.TestLlv;
  stored->adsCheckInterval = 35;
  Save(context, *stored);
}

void GameData::ReplaceUnusableValues(ConversionReport& report) {
  const GameData defaults;
  for (const ValueRange& range : kValueRanges) {
    if (InRange(this->*range.member, range)) continue;
    this->*range.member = defaults.*range.member;
    report.Unconvertible(range.name);
  }
  bool known = false;
  for (const char* type : kWeaponTypes) known = known || WeaponType == type;
  if (!known) {
    Log::Warning("records: the stored weapon \"" + WeaponType + "\" is none of the five; the ball (\"Sphere\") is used");
    WeaponType = defaults.WeaponType;
    report.Unconvertible("WeaponType");
  }
}

std::optional<float> GameData::ParseVersionNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool GameData::MigrateOnUpdate(RecordContext& context, std::string_view appVersion,
                               std::shared_ptr<GameData>& uiRecord) {
  auto appVersionNumber = ParseVersionNumber(appVersion);
  if (!appVersionNumber) return false;
  if (!uiRecord || !(*appVersionNumber > uiRecord->OldVersion)) return false;
  RewriteOldData(context);
  uiRecord = Load(context);
  uiRecord->OldVersion = *appVersionNumber;
  Save(context, *uiRecord);
  return true;
}

}  // namespace rubble
