// The overlap markers of a selected template block, from the physics engine's trigger
// notifications against other template blocks and the ground.
#include <gtest/gtest.h>

#include "buildings/BlockConstrTrigger.h"
#include "buildings/BuildingTestWorld.h"
#include "content/SceneObjects.h"

namespace rubble::testing {
namespace {

constexpr int kWall = 4;  // wall_block_x_4: 8 x 3.5 x 0.4

struct TriggerWorld : BuildingTestWorld {
  TriggerWorld() { MakeGround(world.scene); }
  BlockConstrTrigger& Block(const Vector3& at) {
    return *PlaceTemplateBlock(kWall, at).GetComponent<BlockConstrTrigger>();
  }
  static bool Red(const BlockConstrTrigger& b) { return b.red->activeSelf() && !b.green->activeSelf(); }
  static bool Green(const BlockConstrTrigger& b) { return b.green->activeSelf() && !b.red->activeSelf(); }
};

TEST(BlockConstrTrigger, ASelectedBlockTurnsRedOnAnotherBlockAndGreenWhenItLeaves) {
  TriggerWorld w;
  BlockConstrTrigger& resting = w.Block({0, 1.76f, 0});
  BlockConstrTrigger& moved = w.Block({0, 1.76f, 0});
  moved.Select();
  w.world.Step(3);
  EXPECT_TRUE(moved.stop);
  EXPECT_TRUE(TriggerWorld::Red(moved));
  EXPECT_FALSE(resting.select);
  EXPECT_FALSE(resting.red->activeSelf()) << "a block that is not selected ignores overlaps";

  moved.transform().SetPosition({20, 1.76f, 0});
  w.world.Step(3);
  EXPECT_FALSE(moved.stop);
  EXPECT_TRUE(TriggerWorld::Green(moved));
}

TEST(BlockConstrTrigger, SinkingIntoTheGroundIsAnOverlap) {
  TriggerWorld w;
  BlockConstrTrigger& block = w.Block({0, 1.0f, 0});  // half its height below ground level
  block.Select();
  w.world.Step(3);
  EXPECT_TRUE(block.stop);
  block.transform().SetPosition({0, 1.76f, 0});
  w.world.Step(3);
  EXPECT_FALSE(block.stop);
  EXPECT_TRUE(TriggerWorld::Green(block));
}

TEST(BlockConstrTrigger, DeselectHidesBothMarkersAndSelectClearsAStaleOverlap) {
  TriggerWorld w;
  w.Block({0, 1.76f, 0});
  BlockConstrTrigger& block = w.Block({0, 1.76f, 0});
  block.Select();
  w.world.Step(3);
  ASSERT_TRUE(block.stop);
  block.Deselect();
  EXPECT_FALSE(block.red->activeSelf());
  EXPECT_FALSE(block.green->activeSelf());
  block.transform().SetPosition({20, 1.76f, 0});
  w.world.Step(3);
  EXPECT_TRUE(block.stop) << "while unselected the exit is not heard";
  block.Select();
  EXPECT_FALSE(block.stop);
  w.world.Step(2);
  EXPECT_FALSE(block.stop);
  EXPECT_TRUE(TriggerWorld::Green(block));
}

}  // namespace
}  // namespace rubble::testing
