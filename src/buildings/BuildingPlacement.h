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

#include "buildings/BlockPoseCheck.h"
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
