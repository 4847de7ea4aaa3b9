#pragma once
// Authored numbers of the panels: the ranges of the physics panel's sliders. Every default
// of the settings record lies inside its slider's range (the default is in the comment), so
// a new player's values show unclamped and can be reached again after a change.
namespace rubble::panel_tunables {

struct SliderRange {
  const char* key;  // the slider's key on the physics panel
  float minValue;
  float maxValue;
  bool wholeNumbers;
};

inline constexpr SliderRange kWeaponSliders[] = {
    {"mass", 1000, 100000, true},            // BallMass 35000
    {"force", 50, 1000, true},               // BallForce 300
    {"size", 1, 10, false},                  // BallSize 3
    {"rmass", 10, 1000, true},               // RobotMass 100
    {"rforce", 50, 1000, true},              // RobotForce 300
    {"rsize", 0.5f, 3, false},               // RobotSize 1 (changes nothing)
    {"rocketSize", 1, 10, false},            // RocketSize 4
    {"rocketSpeed", 5, 100, false},          // RocketSpeed 30
    {"rocketAcceleration", 0, 1, false},     // Acceleration 0.2
    {"delayC4", 0, 1, false},                // C4Delay 0.1
    {"explosionForceC4", 1, 10, false},      // C4ExplosionForce 4
    {"velocityC4", 1, 10, false},            // C4Velocity 3
    {"earthquakePower", 1, 10, false},       // EarthquakePower 6
    {"earthquakeDuration", 1, 15, false},    // EarthquakeDuration 5
    {"earthquakeShocks", 1, 20, true},       // EarthquakeShocksCount 5
};

inline constexpr SliderRange kGravity{"gravity", -30, 0, false};      // play starts at -9.81
inline constexpr SliderRange kTimeScale{"timeScale", 0.1f, 2, false};  // play starts at 1

}  // namespace rubble::panel_tunables
