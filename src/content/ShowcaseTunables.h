#pragma once
// Authored numbers of the main menu's attract scene and of the music player. The menu
// building (assets/menu/menu_building.json, from the levels tool) stands centred on the
// origin: x -12..12, z -7..7, roof at about 23.5, parapet to 27.
#include <array>

#include "engine/core/Vector3.h"

namespace rubble::tunables {

// ---- throws ----

inline constexpr int kShotIntervalMin = 2;  // seconds between throws: 2, 3 or 4
inline constexpr int kShotIntervalMax = 5;
inline constexpr int kMaxShotCount = 14;    // throws before a fresh building replaces the rubble
inline constexpr float kMaxThrowSpeed = 80; // units/s a throw may reach (MenuActions.maxThrowSpeed): as
                                            //   fast as the hardest throws of heavy balls (56-121), so
                                            //   a light one no longer flings blocks hundreds of units up

// Launch points float above the roof and target points lie on the front face and the roof,
// all inside the building's footprint. A throw's speed is (target - launch) x force x 10000 x
// 0.02 s / mass, anything from a few units a second to kMaxThrowSpeed: a fast ball flies straight
// at its target, a slow one curves down under the straight line. Either way it stays over the
// footprint until it is below its target's height, so it comes down on the building: every
// throw hits the standing building, however the random draws fall.
inline constexpr std::array<Vector3, 5> kLaunchPoints{{
    {-9, 48, -5}, {0, 52, -5}, {9, 48, -5}, {-6, 50, 3}, {6, 50, 3}}};
inline constexpr std::array<Vector3, 7> kTargetPoints{{
    {-8, 6, -7}, {0, 10, -7}, {8, 14, -7}, {-4, 18, -7}, {4, 3, -7}, {0, 23.5f, 0}, {-8, 23.5f, 4}}};

// ---- menu camera rig: pivot -> turn -> tilt -> camera ----

inline constexpr Vector3 kMenuPivot{0, 12, 0};      // the point the menu camera circles and looks at
inline constexpr float kMenuTurnSpeed = 5;          // RotationHorizontal, degrees per second
inline constexpr float kMenuTiltSpeed = 2;          // RotationVertical, degrees per second
inline constexpr float kMenuMaxTilt = 30;           // RotationVertical.maxAngel: steepest look down
inline constexpr float kMenuZoomSpeed = 3;          // CameraMenuZoom, units per second
inline constexpr float kMenuMinZoom = -85;          // farthest camera z from the pivot
inline constexpr float kMenuMaxZoom = -45;          // nearest
inline constexpr float kMenuStartZoom = -60;        // where it starts
inline constexpr float kMenuFieldOfView = 55;       // degrees, as the play camera

// ---- music ----

inline constexpr float kMusicVolume = 0.8f;  // source volume under the "Music" group's slider

}  // namespace rubble::tunables
