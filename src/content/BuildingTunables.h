#pragma once
// Authored numbers of the buildings subsystem: block sizes and details, masses, impact
// thresholds, colours, joint probes and fragment groups. One comment per value says what it
// controls. Block kinds are listed in catalogue order.
#include <array>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace rubble::tunables {

// ---- per-kind values ----

struct BlockKindTuning {
  Vector3 size;        // outer size x / y / z in the block's own units (origin at its centre)
  float mass;          // rigid-body mass of the whole block
  float minMagnitude;  // BrickCheck: impact speed (units per second) a ball needs to roll the break
  Color color;         // surface colour of block and fragments
};

// Sizes sit a hair under the side-by-side steps, so copies placed by one step touch without
// overlapping. Masses are about 6.3 per cubic unit of solid block (the one-storey wall weighs
// 70). That is heavy enough that a piece that is shoved hard or lands from a fall loads its
// joints past the default limits (break force 22,000, torque 18,000): the ball breaks the small
// house up instead of shoving it over whole (a quarter of its blocks still together, where at a
// seventh of these masses five sixths went over as one piece), and what a blast cuts loose drags
// down what hung on it. It is light enough that the other built-in buildings, the factory's
// chimney 63 high among them, woken whole stand under their own weight at those limits; the
// three that would not (skyscraper, stadium stands, stair tower) carry stronger joints in their
// level files. Masses follow volume, which keeps neighbours' masses close enough for the
// solver to stack storeys without creep.
inline constexpr std::array<BlockKindTuning, 12> kBlockKinds{{
    // "base_block": a narrow wall piece
    {.size = {2.0f, 3.5f, 0.4f},        // steps 2.001 / 3.5001 / 0.401
     .mass = 17.5f,                      // a quarter of the wall, by volume
     .minMagnitude = 9.0f,               // a thrown ball at moderate speed may break it
     .color = {0.80f, 0.74f, 0.64f}},    // sandstone
    // "beams_block_x_4": a timber frame of two beams and three posts
    {.size = {8.0f, 3.5f, 0.4f},        // steps 8.004 / 3.5001 / 0.401
     .mass = 25.9f,                      // the frame is mostly open
     .minMagnitude = 8.0f,               // timber gives way a little sooner than masonry
     .color = {0.55f, 0.38f, 0.24f}},    // dark timber
    // "glass_block_x_4": a glass pane the size of a small wall
    {.size = {8.0f, 3.5f, 0.1f},        // no steps: the wall's width and height, a pane's thickness
     .mass = 9.8f,                       // a thin pane
     .minMagnitude = 3.0f,               // glass shatters at low impact speeds
     .color = {0.62f, 0.80f, 0.90f, 0.45f}},  // pale blue, see-through
    // "wall_block_x_4_z_2": a two-storey wall
    {.size = {8.0f, 7.0f, 0.4f},        // steps 8.001 / 7.001 / 0.401
     .mass = 140.0f,                     // twice the one-storey wall
     .minMagnitude = 10.0f,              // large walls take a harder hit
     .color = {0.78f, 0.72f, 0.66f}},    // plaster
    // "wall_block_x_4": a one-storey wall
    {.size = {8.0f, 3.5f, 0.4f},        // steps 8.001 / 3.501 / 0.401
     .mass = 70.0f,                      // the reference block
     .minMagnitude = 9.0f,               // like the base block
     .color = {0.84f, 0.80f, 0.72f}},    // light plaster
    // "window_block_x_4": a wall with two window openings
    {.size = {8.0f, 3.5f, 0.4f},        // steps 8.001 / 3.501 / 0.401
     .mass = 52.5f,                      // the wall less its openings
     .minMagnitude = 8.0f,               // the openings weaken it
     .color = {0.86f, 0.76f, 0.62f}},    // ochre plaster
    // "column_support_block": a horizontal support beam of T section
    {.size = {8.0f, 0.8f, 1.896f},      // steps 8.001 / 0.801 / 1.897
     .mass = 54.6f,                      // by volume, like the walls
     .minMagnitude = 11.0f,              // reinforced concrete
     .color = {0.66f, 0.66f, 0.68f}},    // concrete grey
    // "column_block_fixed": a column with plinth and capital
    {.size = {1.136f, 6.6f, 1.136f},    // steps 1.137 / 6.601 / 1.137
     .mass = 28.7f,                      // by volume, like the walls
     .minMagnitude = 11.0f,              // reinforced concrete
     .color = {0.72f, 0.71f, 0.70f}},    // light concrete
    // "window_2_block": a tall wall with two full-height window openings
    {.size = {8.0f, 7.8f, 0.4f},        // steps 8.001 / 7.801 / 0.401
     .mass = 79.8f,                      // the tall wall less its openings
     .minMagnitude = 9.0f,               // like a plain wall
     .color = {0.74f, 0.62f, 0.52f}},    // brick red-brown
    // "glass_2_block": a tall glass pane
    {.size = {7.123f, 7.035f, 0.105f},  // steps 7.124 / 7.036 / 0.106
     .mass = 18.9f,                      // a thin pane
     .minMagnitude = 3.0f,               // glass shatters at low impact speeds
     .color = {0.58f, 0.78f, 0.88f, 0.45f}},  // pale blue, see-through
    // "stairs_block_solo": a solid flight of steps
    {.size = {6.518f, 3.627f, 2.5f},    // steps 6.519 / 3.628 / 2.501
     .mass = 210.0f,                     // solid steps fill 7/12 of the bounding box
     .minMagnitude = 12.0f,              // solid and compact
     .color = {0.70f, 0.68f, 0.64f}},    // stone
    // "stairs_block_solo_floor": a floor slab
    {.size = {8.0f, 0.4f, 7.0f},        // steps 8.001 / 0.401 / 7.001
     .mass = 140.0f,                     // like the two-storey wall
     .minMagnitude = 10.0f,              // like a large wall
     .color = {0.62f, 0.60f, 0.58f}},    // floor grey
}};

// Blocks and their fragments never move faster than this (Rigidbody::maxLinearVelocity), in
// units per second: well above a fall from the skyscraper's roof to the kill floor (about 60)
// or a block struck by the default ball (about 40). In rubble wedged against frozen pieces and
// the earthquake's base the solver once handed pieces 300 to 30 million units a second.
inline constexpr float kRubbleMaxSpeed = 120.0f;

// ---- shape details (all in the block's own units) ----

inline constexpr float kBeamSection = 0.4f;          // beams block: square section of its beams and posts
inline constexpr int kBeamPosts = 3;                 // beams block: upright posts between the two beams
inline constexpr float kWindowSill = 1.0f;           // window block: height of the wall below the openings
inline constexpr float kWindowLintel = 0.75f;        // window block: height of the wall above the openings
inline constexpr float kWindowOpening = 2.0f;        // window block: width of each of its two openings
inline constexpr float kTallWindowBand = 0.9f;       // tall window block: height of the bands below and above
inline constexpr float kTallWindowOpening = 2.6f;    // tall window block: width of each of its two openings
inline constexpr float kSupportPlate = 0.3f;         // support beam: thickness of its top plate
inline constexpr float kSupportWebDepth = 0.8f;      // support beam: depth (z) of the web under the plate
inline constexpr float kColumnCap = 0.35f;           // column: height of plinth and of capital
inline constexpr float kColumnShaftX = 0.8f;         // column: shaft width; differs from its depth so
inline constexpr float kColumnShaftZ = 0.7f;         //   the six tilts of vertex 0 give six heights
inline constexpr int kStairSteps = 6;                // stairs: number of steps in the flight

// ---- template blocks (construction mode) ----

inline constexpr float kTriggerInset = 0.02f;        // template block: overlap trigger is this much smaller per axis,
                                                     //   so blocks one step apart or resting on the ground are free
inline constexpr float kPlaceLift = 0.005f;          // blocksCorrectionList: lift above half the height, so a placed
                                                     //   block clears the ground
inline constexpr float kMarkerSize = 0.5f;           // red / green indicator cubes: edge length
inline constexpr float kMarkerAbove = 0.6f;          // indicator cubes: height above the block's top
inline constexpr Color kMarkerRed{0.95f, 0.15f, 0.12f};    // red indicator: overlapping
inline constexpr Color kMarkerGreen{0.15f, 0.85f, 0.25f};  // green indicator: selected and free

// ---- joint probes (FixJointsGenerator children of breakable blocks) ----

inline constexpr float kProbeScale = 0.8f;           // probe local scale: sphere radius is half of it (0.4),
                                                     //   enough to reach across the 0.001 gaps and small misplacements
inline constexpr std::int32_t kProbeBreakForce = 22000;   // break force of the joints probes make: as the
                                                          //   stored joints of played user buildings
inline constexpr std::int32_t kProbeBreakTorque = 18000;  // break torque of the joints probes make: likewise
inline constexpr std::int32_t kProbeMassScale = 1;            // joint mass scale
inline constexpr std::int32_t kProbeConnectedMassScale = 1;   // joint connected mass scale

// ---- breakable blocks ----

inline constexpr float kBlockKnockMinDistance = 5.0f;   // knock sound: full volume within this distance
inline constexpr float kBlockKnockMaxDistance = 120.0f; // knock sound: silent beyond this distance
inline constexpr float kBlockKnockVolume = 0.8f;        // knock sound: volume of one knock

// ---- fragment groups ----

inline constexpr std::array<int, 3> kFragmentPieces{4, 8, 14};  // pieces of part groups 1, 2, 3 (at least
                                                                //   one per box of the block)
inline constexpr std::uint64_t kFractureSeed = 0x5EED0F5A11ULL;  // seed of the Voronoi sites; same seed, same pieces
inline constexpr int kFractureCandidates = 8;    // sites drawn per accepted site; the farthest wins, which
                                                 //   keeps pieces of similar size
inline constexpr float kFragmentDrag = 0.05f;    // fragment rigid bodies: linear drag
inline constexpr float kFragmentAngularDrag = 0.1f;  // fragment rigid bodies: angular drag

}  // namespace rubble::tunables
