#include "buildings/BuildingPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "buildings/BuildingTestWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/FixedJoint.h"

namespace rubble {
namespace {

// A row of three blocks of kind 0, each joined to the next, with block 1 given the pose under
// test.
std::vector<BlockData> RowWithMiddle(const RecordVector3& position, const RecordQuaternion& rotation) {
  std::vector<BlockData> blocks(3);
  for (int i = 0; i < 3; ++i) {
    blocks[size_t(i)].BlockName = std::string(BlockKindName(0));
    blocks[size_t(i)].BlockPosition = {float(i) * 2, 0.5f, 0};
    blocks[size_t(i)].BlockRotation = {0, 0, 0, 1};
  }
  blocks[0].FJList = {1, 2};
  blocks[1].FJList = {0, 2};
  blocks[2].FJList = {1};
  blocks[1].BlockPosition = position;
  blocks[1].BlockRotation = rotation;
  return blocks;
}

struct RefusedPose {
  const char* why;
  RecordVector3 position;
  RecordQuaternion rotation;
  const char* logged;
};

class RefusedBlockPose : public ::testing::TestWithParam<RefusedPose> {};

// One block at z = 3e38 used to make the whole building (and the ball) vanish on the first
// hit: the block is refused alone and the rest of the building plays.
TEST_P(RefusedBlockPose, LeavesOutThatBlockOnlyWithALogLineNamingIt) {
  testing::BuildingTestWorld t;
  LogCapture log;
  auto placed = PlaceBlocks(t.world.scene, t.lists.playBlocksDictionary,
                            RowWithMiddle(GetParam().position, GetParam().rotation), {1e6f, 1e6f, 1, 1}, nullptr,
                            "street");
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_TRUE(placed[0]);
  EXPECT_FALSE(placed[1]) << GetParam().why;
  EXPECT_TRUE(placed[2]);
  EXPECT_EQ(placed[0]->GetComponents<FixedJoint>().size(), 1u) << "only the joint to block 2 is left";
  EXPECT_TRUE(placed[2]->GetComponents<FixedJoint>().empty());
  EXPECT_TRUE(log.Contains("building 'street': block 1 ('" + std::string(BlockKindName(0)) + "') is left out"))
      << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(log.Contains(GetParam().logged)) << ::testing::PrintToString(log.Texts());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBlockPose,
    ::testing::Values(RefusedPose{"far along z", {2, 0.5f, 3e38f}, {0, 0, 0, 1}, "outside the world"},
                      RefusedPose{"just past the bound", {-10001, 0.5f, 0}, {0, 0, 0, 1}, "outside the world"},
                      RefusedPose{"not a number", {kNaN, 0.5f, 0}, {0, 0, 0, 1}, "outside the world"},
                      RefusedPose{"infinite", {2, kInf, 0}, {0, 0, 0, 1}, "outside the world"},
                      RefusedPose{"rotation of length 2", {2, 0.5f, 0}, {0, 0, 0, 2}, "rotation has length 2"},
                      RefusedPose{"rotation of length 0", {2, 0.5f, 0}, {0, 0, 0, 0}, "rotation has length 0"},
                      RefusedPose{"rotation not a number", {2, 0.5f, 0}, {kNaN, 0, 0, 1}, "rotation has length"}));

TEST(BuildingPlacement, PosesAtTheEdgeOfTheWorldAndNearlyUnitRotationsArePlaced) {
  EXPECT_FALSE(UnplaceableBlockReason({10000, -10000, 0}, {0, 0, 0, 1}));
  EXPECT_FALSE(UnplaceableBlockReason({0, 0, 0}, {0, 0.7071f, 0, 0.7071f})) << "as a file's rounding leaves it";
}

// A building of 200,000 blocks took minutes and gigabytes for a second of play.
TEST(BuildingPlacement, ABuildingOverTheBlockLimitIsNotPlacedAtAll) {
  testing::BuildingTestWorld t;
  std::vector<BlockData> blocks(kMaxBlocksPerBuilding + 1, RowWithMiddle({2, 0.5f, 0}, {0, 0, 0, 1})[0]);
  for (BlockData& block : blocks) block.FJList.clear();
  LogCapture log;
  auto placed = PlaceBlocks(t.world.scene, t.lists.playBlocksDictionary, blocks, {}, nullptr, "tower");
  EXPECT_TRUE(placed.empty());
  EXPECT_TRUE(log.Contains("building 'tower' has 20001 blocks, more than the 20000"));
}

}  // namespace
}  // namespace rubble
