/*
 * A ball dropped into a trigger box has to make HideCollider switch off both the house object and
 * the box's own object, after a delay.
 */
#include "buildings/HideCollider.h"

#include <gtest/gtest.h>

#include "weapons/WeaponsFixture.h"

namespace rubble {
namespace {

class HideColliderTest : public testing::WeaponsTest {};

TEST_F(HideColliderTest, HouseColliderGoesOneSecondAfterTheFirstEntry) {
  GameObject& house = world.Create("houseCollider");
  GameObject& shell = world.Create("triggerShell");
  shell.transform().SetPosition({0, -20, 0});
  shell.AddComponent<BoxCollider>(Vector3{4, 4, 4}).SetIsTrigger(true);
  shell.AddComponent<HideCollider>().houseCollider = &house;
  GameObject& ball = world.Create("ball");
  ball.transform().SetPosition({0, -15, 0});
  ball.AddComponent<SphereCollider>(0.5f);
  ball.AddComponent<Rigidbody>();
  // The box top is at -20 + 2 = -18, so a ball of radius 0.5 reaches it with its centre at -17.5.
  StepUntil([&] { return ball.transform().position().y < -17.5f; }, 120);
  // Checking at 0.9 s and again at 1.1 s brackets the one-second delay.
  world.Simulate(0.9);
  EXPECT_TRUE(house.activeSelf());
  world.Simulate(0.2);
  EXPECT_FALSE(house.activeSelf());
  EXPECT_FALSE(shell.activeSelf());
}

}  // namespace
}  // namespace rubble
