#pragma once
// The game's named layers (0, 1, 2, 4 and 5 come named with the engine) and the masks the
// authored components use. DefineGameLayers() writes the table; call it before building the
// scene (SceneBuilder does).
//
//   8  "bricks"          breakable blocks
//   9  "bricksCollider"  house collider of a converted building
//   10 "ground"          the ground, the earthquake platform, the kill floor
//   11 "buildBlocks"     template blocks in construction mode
//   12 "parts"           fragments of broken blocks
//   13 "weapons"         ball, rocket, C4 charge
//   14 "robot"           robot limbs
//   15 "measure"         measuring copies made while converting blocks: collide with nothing
//   16 "robotLaunch"     the robot's launch collider: does not collide with its limbs
//   17 "quakeBase"       the earthquake plate's base: meets the plate and the ground only
#include "engine/scene/Layers.h"

namespace rubble {

namespace layers {
inline constexpr int kBricks = 8;
inline constexpr int kBricksCollider = 9;
inline constexpr int kGround = 10;
inline constexpr int kBuildBlocks = 11;
inline constexpr int kParts = 12;
inline constexpr int kWeapons = 13;
inline constexpr int kRobot = 14;
inline constexpr int kMeasure = 15;
inline constexpr int kRobotLaunch = 16;
inline constexpr int kQuakeBase = 17;
}  // namespace layers

void DefineGameLayers();

// Layers an aiming ray can hit (ShotController.brickLayer): what is drawn and solid, the ground
// and template blocks included, so construction taps can place and select.
LayerMask BrickLayerMask();
// Layers a joint probe searches: breakable blocks only.
LayerMask ProbeLayerMask();
// Layers the earthquake set-up object searches: the platform pieces.
LayerMask EarthquakeLayerMask();

}  // namespace rubble
