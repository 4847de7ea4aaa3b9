#pragma once
// Placing the breakable blocks of a stored building and joining them with fixed joints, shared
// by the play of a user building (ConstructionController::PlayCurrentBuilding) and by the
// built-in levels (whose playable template is made the same way under a template root).
// Also the conversions between the record types and the engine's math types.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/TemplateBlocks.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "records/BlockData.h"
#include "records/RecordTypes.h"

namespace rubble {

class Scene;

inline Vector3 ToVector3(const RecordVector3& v) { return {v.x, v.y, v.z}; }
inline RecordVector3 ToRecord(const Vector3& v) { return {v.x, v.y, v.z}; }
// A stored rotation of length 0 (a damaged file) reads as no rotation.
Quaternion ToQuaternion(const RecordQuaternion& q);
inline RecordQuaternion ToRecord(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// What a building may hold. A level or store entry with more blocks is refused whole (the
// physics would need minutes and gigabytes); a block further than kWorldBound from the
// origin on any axis, or with a rotation that is not of unit length, is refused alone: in a
// single-precision world one block at 3e38 makes everything it touches vanish.
inline constexpr std::size_t kMaxBlocksPerBuilding = 20000;
inline constexpr float kWorldBound = 10000;
inline constexpr float kRotationLengthTolerance = 0.01f;

// Why a stored block cannot be placed, or nothing when it can.
std::optional<std::string> UnplaceableBlockReason(const RecordVector3& position, const RecordQuaternion& rotation);

// Limits given to every joint of a placed building.
struct JointSettings {
  float breakForce = 0;
  float breakTorque = 0;
  float massScale = 1;
  float connectedMassScale = 1;
};

// Places one block per record, in order, from the play template of its kind, at its pose
// (world pose; under `parent` when given, which may be a template). Then, for each block i and
// each entry j of its FJList in order, a fixed joint on block i to block j (j = i skipped; a
// pair listed on both sides gets two joints), set in this order: break force, break torque,
// connected body, mass scale, connected mass scale, preprocessing off.
//
// Position i of the result is record i. A record whose name has no kind (or no template), or
// whose pose is refused (UnplaceableBlockReason), leaves an empty entry there so the
// positions FJList entries refer to stay aligned; entries outside the building or pointing
// at an empty entry are skipped. One log line each, naming `buildingName`. A building of
// more than kMaxBlocksPerBuilding blocks places nothing (logged) and gives an empty result.
std::vector<Ref<GameObject>> PlaceBlocks(Scene& scene, const std::vector<TemplateBlocks>& playBlocksDictionary,
                                         const std::vector<BlockData>& blocks, const JointSettings& joints,
                                         Transform* parent, std::string_view buildingName);

// Removes the records marked lost and renumbers the FJList entries of the others to match;
// entries pointing at a lost record are dropped.
void DropLostBlocks(std::vector<BlockData>& blocks, const std::vector<bool>& lost);

}  // namespace rubble
