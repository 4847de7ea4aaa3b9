// Fast small bodies against thin walls: the heavy ball (mass 35000, diameter 3) never passes
// a 0.4-thick wall, whether the wall is static or a body of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace rubble::testing {
namespace {

struct ShotCase {
  float speed;
  bool dynamicWall;
};

class ContinuousCollisionTest : public PhysicsTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ContinuousCollisionTest, HeavyBallNeverPassesAThinWall) {
  auto [speed, dynamicWall] = GetParam();
  std::vector<std::string> log;
  GameObject& wall = Box("wall", {0, 0, 0}, {12, 12, 0.4f}, dynamicWall ? 800 : 0);
  if (dynamicWall) wall.GetComponent<Rigidbody>()->SetUseGravity(false);
  // Square on: an off-centre hit spins a light wall aside, which is not what is tested here.
  GameObject& ball = Ball("ball", {0, 0, -40}, 1.5f, 35000);
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);  // as the game's ball
  rb.SetUseGravity(false);
  rb.SetDrag(0.03f);
  rb.SetVelocity({0, 0, speed});
  ball.AddComponent<PhysicsRecorder>(&log, "ball");
  int steps = int((40 / speed + 1.0f) / 0.02f);
  for (int i = 0; i < steps; ++i) {
    Steps(1);
    ASSERT_LT(ball.transform().position().z, wall.transform().position().z) << "passed the wall at step " << i;
  }
  EXPECT_GE(std::count(log.begin(), log.end(), "ball:CollisionEnter:wall"), 1);
  if (dynamicWall) {
    EXPECT_GT(wall.GetComponent<Rigidbody>()->velocity().z, 0.9f * speed) << "pushed ahead of the ball";
  } else {
    EXPECT_EQ(std::count(log.begin(), log.end(), "ball:CollisionEnter:wall"), 1);
    EXPECT_LT(ball.transform().position().z, -1.5f + 0.05f) << "stopped at the wall's face";
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, ContinuousCollisionTest,
                         ::testing::Values(ShotCase{30, false}, ShotCase{100, false}, ShotCase{300, false},
                                           ShotCase{1000, false}, ShotCase{30, true}, ShotCase{100, true},
                                           ShotCase{300, true}, ShotCase{1000, true}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.speed)) + (info.param.dynamicWall ? "Dynamic" : "Static");
                         });

}  // namespace
}  // namespace rubble::testing
