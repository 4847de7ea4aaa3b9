#pragma once
// Authored numbers of the weapons subsystem: ball, rocket, C4 charge, robot, earthquake
// platform, kill floor, slow-motion zones, smoke effect and the pool's starting counts. One
// comment per value says what it controls. Lengths are at scale 1: the launch scales the ball,
// rocket and charge.
#include <array>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace rubble::tunables {

// ---- ball ----

inline constexpr float kBallDiameter = 1.0f;         // at scale 1; the launch scales it by BallSize
inline constexpr float kBallMass = 35000.0f;         // template mass; the launch sets BallMass
inline constexpr int kBallMeshRings = 12;            // sphere mesh: rings from pole to pole
inline constexpr int kBallMeshSegments = 20;         // sphere mesh: segments around
inline constexpr Color kBallColor{0.22f, 0.22f, 0.25f};  // dark iron

// ---- rocket ----

inline constexpr float kRocketLength = 1.6f;         // body length along its forward axis
inline constexpr float kRocketRadius = 0.14f;        // body half-width
inline constexpr float kRocketFinSpan = 0.5f;        // fins: span across the tail
inline constexpr float kRocketMass = 900.0f;         // template mass; the launch sets RocketMass x rocketSize
inline constexpr float kRocketContactRadius = 0.2f;  // flight contact collider: sphere at the nose
inline constexpr float kRocketBlastRadius = 2.7f;    // blast sphere before the first blast sets it
inline constexpr Color kRocketColor{0.85f, 0.85f, 0.82f};  // body: off-white
inline constexpr Color kRocketTipColor{0.80f, 0.15f, 0.10f};  // nose cone and fins: red
inline constexpr float kRocketSmokeRate = 60.0f;     // exhaust: puffs per second while flying
inline constexpr float kRocketSmokeSize = 0.5f;      // exhaust: puff size
inline constexpr float kRocketSmokeLife = 1.2f;      // exhaust: seconds a puff lives
inline constexpr int kExplosionBurst = 60;           // explosion: fireball particles
inline constexpr float kExplosionLife = 0.9f;        // explosion: seconds a particle lives
inline constexpr float kExplosionSpeed = 6.0f;       // explosion: outward speed
inline constexpr float kExplosionStartSize = 4.5f;   // explosion: particle size at the default blast (size
                                                     //   1.8): 25 x 1.8 at a tenth of a unit each, as the
                                                     //   flash is 8 x 1.8, so the fireball is the larger
inline constexpr float kFlashStartSize = 1.44f;      // flash: particle size at the default blast, 8 x 1.8 / 10
inline constexpr int kFlashBurst = 6;                // flash: particles in the flash
inline constexpr float kFlashLife = 0.25f;           // flash: seconds it lasts
inline constexpr int kDebrisBurst = 40;              // debris: flying bits (high quality only)
inline constexpr float kDebrisSpeed = 12.0f;         // debris: outward speed
inline constexpr float kDebrisLife = 1.6f;           // debris: seconds a bit flies
inline constexpr float kBlastMinDistance = 60.0f;    // blast sound: full volume within (reset by each blast)
inline constexpr float kBlastMaxDistance = 400.0f;   // blast sound: silent beyond (reset by each blast)

// ---- C4 charge ----

inline constexpr Vector3 kCFourSize{0.6f, 0.35f, 0.2f};  // body box; its face (+z, with the lamp) turns toward the camera
inline constexpr float kCFourMass = 400.0f;          // body mass; the throw gives it 600 x distance in momentum
                                                     //   whatever its mass, so this sets the flight speed
                                                     //   (about 60 units/s across the home view) and the
                                                     //   punch on arrival: at 100 kg it flew at 270 and
                                                     //   tore a dozen of the house's joints as it landed,
                                                     //   much heavier and its weight pulls its block down
inline constexpr float kCFourShell = 1.35f;          // trigger shell: this many times the body
inline constexpr float kCFourBlastRadius = 3.7f;     // blast sphere before the first blast sets it
inline constexpr std::int32_t kCFourBreakForce = 100000;   // sticking joint: break force; about 25 times the
                                                           //   charge's weight, so it holds the charge on a
                                                           //   shaken or falling block, yet a blast tears it
inline constexpr std::int32_t kCFourBreakTorque = 100000;  // sticking joint: break torque, likewise
inline constexpr std::int32_t kCFourMassScale = 1;          // sticking joint: mass scale
inline constexpr std::int32_t kCFourConnectedMassScale = 1; // sticking joint: connected mass scale
inline constexpr float kCFourHitMinDistance = 5.0f;   // hit sound: full volume within this distance
inline constexpr float kCFourHitMaxDistance = 150.0f; // hit sound: silent beyond this distance
inline constexpr Color kCFourColor{0.85f, 0.80f, 0.55f};    // putty
inline constexpr Color kCFourLampColor{0.9f, 0.1f, 0.1f};   // the little red lamp on its face

// ---- robot ----

inline constexpr float kRobotLimbMass = 10.0f;       // each limb; the launch sets RobotMass / 10
inline constexpr float kRobotLaunchMass = 40000.0f;  // launch collider (a carrier that touches nothing): the
                                                     //   throw's momentum is 60000 x distance, so the robot
                                                     //   flies about 1.5 times its distance per second (60
                                                     //   units/s at 40); at 20000 it flew at 126-149 and
                                                     //   broke more than the ball
inline constexpr Vector3 kRobotLaunchSize{4.0f, 4.0f, 4.0f};  // launch collider box around the chest: its
                                                     //   inertia takes the launch torque (up to 359 x 90000
                                                     //   per axis) as a tumble of about 6 rad/s (10 at most);
                                                     //   the small box spun the limbs at about 230 rad/s
inline constexpr float kRobotJointTwistLow = -30.0f;   // character joints: twist range, degrees
inline constexpr float kRobotJointTwistHigh = 30.0f;
inline constexpr float kRobotJointSwing = 45.0f;       // character joints: swing range, degrees
inline constexpr Color kRobotColor{0.30f, 0.45f, 0.75f};   // limbs: steel blue
inline constexpr Color kRobotHeadColor{0.90f, 0.75f, 0.20f};  // head: yellow

// ---- earthquake platform ----

inline constexpr Vector3 kQuakePlateSize{80.0f, 1.0f, 80.0f};   // the plate that carries the building
inline constexpr float kQuakePlateMass = 7.5e7f;                 // plate mass: a default shock (7.2e8) swings the plate
                                                                 //   out about 0.65 and back and tilts it up to 1.8
                                                                 //   degrees. A block's load under the shaking grows
                                                                 //   with its mass, so the plate was made twice as
                                                                 //   heavy when the blocks were made seven times: the
                                                                 //   apartment block (level 5) cracks into pieces of
                                                                 //   about a fifth (largest still joined, median of
                                                                 //   eight epicentres: 0.19, 0.54 before), the office
                                                                 //   block (level 6) comes down, and the small house's
                                                                 //   lowest block rises 0.3, not 2.7. Three times as
                                                                 //   heavy (1.2 degrees) the office block stood with
                                                                 //   its joints torn; a swing kept as wide on slower
                                                                 //   springs (6.5e7, every frequency below / 1.73) left
                                                                 //   the apartment block in pieces of 0.08. The figures
                                                                 //   in the comments below were measured at half this
                                                                 //   mass and a seventh of the blocks'
inline constexpr Vector3 kQuakeBaseSize{84.0f, 1.0f, 84.0f};    // the part the plate is hinged to, under it
inline constexpr float kQuakeBaseMass = 1.25e7f;                 // base mass: it stays under the plate (a shock pushes
                                                                 //   the plate alone, and the hinged pair do not touch);
                                                                 //   it rests on the floor, and heavier bodies sink
                                                                 //   through static ground in single-precision Bullet
                                                                 //   (about 2e7)
inline constexpr float kQuakeFrequency = 2.0f;                   // the ground's swing, per second (undamped): at 3 it
                                                                 //   swung half as far and level 5 stayed one piece
inline constexpr float kQuakeDampingRatio = 0.15f;               // the swing dies down over about five periods (the
                                                                 //   next shock meets it at an eighth of its first
                                                                 //   swing); at 0.3 the apartment block lost
                                                                 //   8 joints in the whole-game test, at 0.15 90
inline constexpr float kQuakeHeaveFrequency = 1.0f;              // the same up and down: the plate brakes a rise at its
                                                                 //   speed times 2 pi this, so at 2 a steep epicentre's
                                                                 //   shock braked at 2.7 g and threw blocks up
inline constexpr float kQuakeRockFrequency = 0.5f;               // the plate's rocking, per second (undamped): a shock
                                                                 //   turns it at about 0.3 rad/s and it tilts up to 3.5
                                                                 //   degrees; the apartment block's ends, 13 from the
                                                                 //   middle, are lifted at up to 1.2-1.8 g (2.5 for a
                                                                 //   steep epicentre); at 1 the same tilt came with
                                                                 //   twice that and tossed blocks
inline constexpr float kQuakeRockDampingRatio = 0.3f;            // the rocking dies down within a few seconds of the
                                                                 //   last shock (at 0.15 it still leaned 0.7 degrees
                                                                 //   8 s after the press)
inline constexpr float kQuakePlateFriction = 4.0f;               // plate grip (the mean with a block's, about 2):
                                                                 //   the bottom row is carried along by the jolt
                                                                 //   and the rows above tear from it; at ground
                                                                 //   grip (0.8) the plate slid under the house
inline constexpr Vector3 kQuakeFloorSize{600.0f, 1.0f, 600.0f}; // the platform's own ground under both
inline constexpr float kQuakeSetupSearch = 7.8f;                 // set-up object: search radius (fixed by the hinge rule)
inline constexpr Color kQuakePlateColor{0.45f, 0.42f, 0.38f};   // plate: packed earth
inline constexpr Color kQuakeBaseColor{0.35f, 0.32f, 0.30f};    // base: darker earth

// ---- kill floor ----

inline constexpr float kKillFloorDepth = -40.0f;     // height of the kill floor's top, well below the ground
inline constexpr Vector3 kKillFloorSize{3000.0f, 2.0f, 3000.0f};  // wide enough for anything thrown off the edge

// ---- slow-motion zones ----

inline constexpr Vector3 kSlowZoneCenter{0.0f, 10.0f, 0.0f};  // around the building site
inline constexpr Vector3 kSlowZoneSize{30.0f, 24.0f, 30.0f};  // a ball entering it is close to the building
inline constexpr float kSlowTimeMin = 0.25f;         // SlowTime.timeMin
inline constexpr float kSlowTimeMax = 1.0f;          // SlowTime.timeMax
inline constexpr float kSlowTimeSpeed = 3.0f;        // SlowTime.timeSpeed: per second of game time
inline constexpr float kSlowTimeInterval = 0.6f;     // SlowTime.timeSlowInterval: game seconds held

// ---- smoke-and-debris effect of a broken block ----

inline constexpr int kSmokePuffs = 24;               // dust cloud: puffs
inline constexpr float kSmokeSize = 2.5f;            // dust cloud: puff size
inline constexpr float kSmokeLife = 3.0f;            // dust cloud: seconds a puff lives
inline constexpr int kSmokeDebris = 30;              // debris bits
inline constexpr Color kSmokeColor{0.55f, 0.52f, 0.48f, 0.7f};  // dust

// ---- pool starting counts ----

inline constexpr std::int32_t kPoolBalls = 10;       // "sphere"
inline constexpr std::int32_t kPoolRockets = 6;      // "rocket"
inline constexpr std::int32_t kPoolCharges = 10;     // "c4"
inline constexpr std::int32_t kPoolSmoke = 8;        // "building_parts_with_smoke"
inline constexpr std::array<std::int32_t, 3> kPoolPartGroups{6, 3, 2};  // part groups 1, 2, 3 of each kind
                                                                         //   (levels grow them)

}  // namespace rubble::tunables
