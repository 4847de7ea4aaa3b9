// The destruction meter on a bare scene: which blocks count as destroyed, weighed by mass, and
// that a block once counted stays counted for the round.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"
#include "weapons/DestructionMeter.h"

namespace rubble {
namespace {

class DestructionMeterTest : public ::testing::Test {
 protected:
  DestructionMeterTest() : meter(world.Create("meter").AddComponent<DestructionMeter>()) {
    world.scene.AddSystem<PhysicsWorld>();
    heavy = &Block({0, 1, 0}, 30);
    light = &Block({5, 1, 0}, 10);
    meter.Begin([this] { return std::vector<GameObject*>{heavy, light}; });
    world.Step();
  }

  // A kinematic block of edge 2 (it may move 2 and still stand), which the test places.
  GameObject& Block(const Vector3& at, float mass) {
    GameObject& block = world.Create("block");
    block.transform().SetPosition(at);
    block.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    auto& body = block.AddComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetIsKinematic(true);
    return block;
  }

  testing::TestWorld world;
  DestructionMeter& meter;
  GameObject* heavy = nullptr;
  GameObject* light = nullptr;
};

TEST_F(DestructionMeterTest, CountsBlocksMovedOffTheirPlaceOrGoneByMass) {
  EXPECT_EQ(meter.destroyedShare(), 0);
  heavy->transform().SetPosition({1.9f, 1, 0});  // within its own size: still standing
  world.Step();
  EXPECT_EQ(meter.destroyedShare(), 0);
  heavy->transform().SetPosition({2.1f, 1, 0});
  world.Step();
  EXPECT_FLOAT_EQ(meter.destroyedShare(), 0.75f);
  light->SetActive(false);  // broken into its parts, or fallen onto the kill floor
  EXPECT_FLOAT_EQ(meter.destroyedShare(), 1.0f);
}

TEST_F(DestructionMeterTest, ABlockCarriedOffAndBackStaysCounted) {
  light->transform().SetPosition({5, 4, 0});
  world.Step();
  EXPECT_FLOAT_EQ(meter.destroyedShare(), 0.25f);
  light->transform().SetPosition({5, 1, 0});  // the quake's plate rocks it back onto its place
  world.Step();
  EXPECT_FLOAT_EQ(meter.destroyedShare(), 0.25f);
  meter.Begin([this] { return std::vector<GameObject*>{heavy, light}; });
  EXPECT_EQ(meter.destroyedShare(), 0) << "a new round measures afresh from where the blocks stand";
}

}  // namespace
}  // namespace rubble
