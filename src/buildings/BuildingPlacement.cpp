#include "buildings/BuildingPlacement.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace rubble {

Quaternion ToQuaternion(const RecordQuaternion& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!(length > 1e-6f) || !std::isfinite(length)) return Quaternion::identity();
  return Quaternion{q.x / length, q.y / length, q.z / length, q.w / length};
}

std::vector<Ref<GameObject>> PlaceBlocks(Scene& scene, const std::vector<TemplateBlocks>& playBlocksDictionary,
                                         const std::vector<BlockData>& blocks, const JointSettings& joints,
                                         Transform* parent, std::string_view buildingName) {
  if (blocks.size() > kMaxBlocksPerBuilding) {
    Log::Error("building '" + std::string(buildingName) + "' has " + std::to_string(blocks.size()) +
               " blocks, more than the " + std::to_string(kMaxBlocksPerBuilding) +
               " a building may have; it is not placed");
    return {};
  }
  std::vector<Ref<GameObject>> placed;
  placed.reserve(blocks.size());
  std::vector<Rigidbody*> bodies;
  bodies.reserve(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    const BlockData& record = blocks[i];
    GameObject* original = PlayTemplateFor(playBlocksDictionary, record.BlockName);
    if (!original) {
      Log::Warning("building '" + std::string(buildingName) + "': block " + std::to_string(i) + " named '" +
                   record.BlockName + "' has no block kind; it is left out and its joints with it");
      placed.emplace_back();
      bodies.push_back(nullptr);
      continue;
    }
    if (auto why = UnplaceableBlockReason(record.BlockPosition, record.BlockRotation)) {
      Log::Warning("building '" + std::string(buildingName) + "': block " + std::to_string(i) + " ('" +
                   record.BlockName + "') is left out and its joints with it: " + *why);
      placed.emplace_back();
      bodies.push_back(nullptr);
      continue;
    }
    GameObject& block =
        scene.Instantiate(*original, ToVector3(record.BlockPosition), ToQuaternion(record.BlockRotation), parent);
    placed.emplace_back(&block);
    bodies.push_back(block.GetComponent<Rigidbody>());
  }

  const int count = int(blocks.size());
  for (int i = 0; i < count; ++i) {
    if (!placed[size_t(i)]) continue;
    for (std::int32_t j : blocks[size_t(i)].FJList) {
      if (j == i) continue;
      if (j < 0 || j >= count) {
        Log::Warning("building '" + std::string(buildingName) + "': block " + std::to_string(i) +
                     " lists a joint to block " + std::to_string(j) + ", which is outside the building; skipped");
        continue;
      }
      if (!placed[size_t(j)]) continue;  // its block was left out (logged above)
      auto& joint = placed[size_t(i)]->AddComponent<FixedJoint>();
      joint.SetBreakForce(joints.breakForce);
      joint.SetBreakTorque(joints.breakTorque);
      joint.SetConnectedBody(bodies[size_t(j)]);
      joint.SetMassScale(joints.massScale);
      joint.SetConnectedMassScale(joints.connectedMassScale);
      joint.SetEnablePreprocessing(false);
    }
  }
  return placed;
}

void DropLostBlocks(std::vector<BlockData>& blocks, const std::vector<bool>& lost) {
  std::vector<std::int32_t> newIndex(blocks.size(), -1);
  std::int32_t next = 0;
  for (size_t i = 0; i < blocks.size(); ++i)
    if (i >= lost.size() || !lost[i]) newIndex[i] = next++;
  if (size_t(next) == blocks.size()) return;
  std::vector<BlockData> kept;
  kept.reserve(size_t(next));
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (newIndex[i] < 0) continue;
    BlockData block = std::move(blocks[i]);
    std::vector<std::int32_t> joints;
    for (std::int32_t j : block.FJList)
      if (j >= 0 && size_t(j) < newIndex.size() && newIndex[size_t(j)] >= 0) joints.push_back(newIndex[size_t(j)]);
    block.FJList = std::move(joints);
    kept.push_back(std::move(block));
  }
  blocks = std::move(kept);
}

}  // namespace rubble
