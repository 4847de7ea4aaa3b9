// Joints of a large island solved by colour on two threads: the same world every run.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint.h"

namespace rubble {
namespace {

// A jointed wall of 20 x 15 blocks (565 joints, one island) struck by a heavy ball; the poses
// of every block and of the ball after 1.5 s.
std::vector<Vector3> StruckWall(int threads, int* jointsBroken) {
  testing::TestWorld world(0.02);
  PhysicsSettings settings;
  settings.solverThreads = threads;
  PhysicsWorld& physics = world.scene.AddSystem<PhysicsWorld>(settings);
  GameObject& ground = world.Create("ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>(Vector3{100, 1, 100});
  constexpr int kWide = 20, kHigh = 15;
  std::vector<GameObject*> blocks;
  for (int y = 0; y < kHigh; ++y)
    for (int x = 0; x < kWide; ++x) {
      GameObject& block = world.Create("block");
      block.transform().SetPosition({float(x) * 1.001f, 0.5f + float(y) * 1.001f, 0});
      block.AddComponent<BoxCollider>(Vector3{1, 1, 1});
      block.AddComponent<Rigidbody>().SetMass(2);
      for (int other : {x > 0 ? int(blocks.size()) - 1 : -1, y > 0 ? int(blocks.size()) - kWide : -1}) {
        if (other < 0) continue;
        auto& joint = block.AddComponent<FixedJoint>();
        joint.SetConnectedBody(blocks[size_t(other)]->GetComponent<Rigidbody>());
        joint.SetBreakForce(2000);
        joint.SetBreakTorque(2000);
      }
      blocks.push_back(&block);
    }
  world.Step(10);
  GameObject& ball = world.Create("ball");
  ball.transform().SetPosition({9.5f, 6, -4});
  ball.AddComponent<SphereCollider>(1.0f);
  ball.AddComponent<Rigidbody>().SetMass(400);
  ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 30});
  world.Step(75);
  *jointsBroken = int(physics.stats().jointsBroken);
  std::vector<Vector3> poses;
  for (GameObject* b : blocks) poses.push_back(b->transform().position());
  poses.push_back(ball.transform().position());
  return poses;
}

bool Same(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i].x == b[i].x && a[i].y == b[i].y && a[i].z == b[i].z)) return false;
  return true;
}

TEST(JointColours, TwoThreadsGiveTheSameWorldEveryRun) {
  int broken1 = 0, brokenA = 0, brokenB = 0;
  const std::vector<Vector3> one = StruckWall(1, &broken1);
  const std::vector<Vector3> first = StruckWall(2, &brokenA);
  const std::vector<Vector3> second = StruckWall(2, &brokenB);
  EXPECT_GT(brokenA, 0) << "the ball tore the wall";
  EXPECT_TRUE(Same(first, second)) << "two runs on two threads differ";
  EXPECT_EQ(brokenA, brokenB);
  // Solved by colour, not in Bullet's order: the two-thread path was taken.
  EXPECT_FALSE(Same(one, first));
  // A different order, yet the same physics: as much of the wall torn within a quarter.
  EXPECT_NEAR(double(brokenA), double(broken1), 0.25 * broken1);
}

}  // namespace
}  // namespace rubble
