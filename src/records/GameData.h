#pragma once
// The settings record: the player's settings and play state, stored encoded in "tmp42".
// Every component that needs settings holds its own copy from its own Load(); a change made
// in one copy reaches another only through Save followed by a Load in the other.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "records/DateTime.h"
#include "records/LoadOrCreate.h"

namespace rubble {

class GameData {
 public:
  static constexpr const char* kIdentifier = "tmp42";

  // All defaults; firstLaunch is now and nextReview now + 30 minutes (local time).
  GameData();

  std::string WeaponType = "Sphere";
  float posSliderVal = 1;
  float rotSliderVal = 45;
  float BallMass = 35000;
  float BallForce = 300;
  float BallSize = 3;
  float RobotMass = 100;
  float RobotForce = 300;
  float RobotSize = 1;
  float RocketSize = 4;
  float RocketSpeed = 30;
  float RocketMass = 500;
  float C4Velocity = 3;
  float C4ExplosionForce = 4;
  float C4Delay = 0.1f;
  float EarthquakePower = 6;
  float EarthquakeDuration = 5;
  float EarthquakeShocksCount = 5;
  float Acceleration = 0.2f;
  float MusicValue = 0.12f;
  float SoundEffectsValue = 0.15f;
  float OldVersion = 0;
  std::int32_t adsCheckInterval = 35;
  std::int32_t TimeStatus = 110;
  std::int32_t PartsLvlZero = 65;
  std::int32_t PartsLvlOne = 20;
  std::int32_t PartsLvlTwo = 10;
  std::int32_t PartsLvlThree = 5;
  std::int32_t AdsCount = 0;
  std::int32_t CurrentLvlIndex = 0;
  std::int32_t CurrentWeaponIndex = 0;
  std::int32_t TestLlv = 9;
  std::int32_t testOldToUpdateCount = 7777;
  std::int32_t UserAge = 0;
  bool playConstruction = false;
  bool SoundStatus = true;
  bool OptionFPS = false;
  bool controlFree = true;
  bool controlTouch = false;
  bool controlJoystick = false;
  bool GDPRConsentValue = false;
  bool GDPRCheck = true;
  bool AgeCheck = false;
  bool editConstruction = false;
  DateTime firstLaunch;
  DateTime nextReview;

  // The record returned by the latest Load (not stored).
  static inline std::shared_ptr<GameData> data;

  // Loads "tmp42" with the encoding layer (LoadOrCreate); the result is also GameData::data.
  static std::shared_ptr<GameData> Load(RecordContext& context);
  // Writes the record encoded under "tmp42". False (logged) when the file could not be
  // written; the previous file is then left whole.
  static bool Save(RecordContext& context, const GameData& record);
  // Run on app update: loads the stored record (it becomes GameData::data), gives it the
  // fresh record's testOldToUpdateCount and TestLlv and adsCheckInterval 35, and saves it.
  static void RewriteOldData(RecordContext& context);
  // The start-up migration, called by the game-flow controller after the age gate check and
  // before the controls are filled: when the version text parses as a decimal number above
  // uiRecord's OldVersion, runs RewriteOldData, replaces uiRecord by a new Load, sets its
  // OldVersion and saves it. Returns whether it ran.
  static bool MigrateOnUpdate(RecordContext& context, std::string_view appVersion,
                              std::shared_ptr<GameData>& uiRecord);
  // Puts every weapon value (masses, forces, sizes, speeds, delays, volumes, the editor's
  // sliders) that is not finite or lies outside the range the game can play with back to
  // its default, and a WeaponType that is none of the five back to "Sphere"; each one is
  // reported (the loader logs them and keeps a copy of the file). Called by every load.
  void ReplaceUnusableValues(ConversionReport& report);

  // The version text as a decimal number ("1.10" reads as 1.1); nothing for texts that are
  // not one decimal number ("1.2.3", "abc", "").
  static std::optional<float> ParseVersionNumber(std::string_view text);

  template <class Self, class Visitor>
  static void Reflect(Self& s, Visitor& v) {
    v("WeaponType", s.WeaponType);
    v("posSliderVal", s.posSliderVal);
    v("rotSliderVal", s.rotSliderVal);
    v("BallMass", s.BallMass);
    v("BallForce", s.BallForce);
    v("BallSize", s.BallSize);
    v("RobotMass", s.RobotMass);
    v("RobotForce", s.RobotForce);
    v("RobotSize", s.RobotSize);
    v("RocketSize", s.RocketSize);
    v("RocketSpeed", s.RocketSpeed);
    v("RocketMass", s.RocketMass);
    v("C4Velocity", s.C4Velocity);
    v("C4ExplosionForce", s.C4ExplosionForce);
    v("C4Delay", s.C4Delay);
    v("EarthquakePower", s.EarthquakePower);
    v("EarthquakeDuration", s.EarthquakeDuration);
    v("EarthquakeShocksCount", s.EarthquakeShocksCount);
    v("Acceleration", s.Acceleration);
    v("MusicValue", s.MusicValue);
    v("SoundEffectsValue", s.SoundEffectsValue);
    v("OldVersion", s.OldVersion);
    v("adsCheckInterval", s.adsCheckInterval);
    v("TimeStatus", s.TimeStatus);
    v("PartsLvlZero", s.PartsLvlZero);
    v("PartsLvlOne", s.PartsLvlOne);
    v("PartsLvlTwo", s.PartsLvlTwo);
    v("PartsLvlThree", s.PartsLvlThree);
    v("AdsCount", s.AdsCount);
    v("CurrentLvlIndex", s.CurrentLvlIndex);
    v("CurrentWeaponIndex", s.CurrentWeaponIndex);
    v("TestLlv", s.TestLlv);
    v("testOldToUpdateCount", s.testOldToUpdateCount);
    v("UserAge", s.UserAge);
    v("playConstruction", s.playConstruction);
    v("SoundStatus", s.SoundStatus);
    v("OptionFPS", s.OptionFPS);
    v("controlFree", s.controlFree);
    v("controlTouch", s.controlTouch);
    v("controlJoystick", s.controlJoystick);
    v("GDPRConsentValue", s.GDPRConsentValue);
    v("GDPRCheck", s.GDPRCheck);
    v("AgeCheck", s.AgeCheck);
    v("editConstruction", s.editConstruction);
    v("firstLaunch", s.firstLaunch);
    v("nextReview", s.nextReview);
  }
};

}  // namespace rubble
