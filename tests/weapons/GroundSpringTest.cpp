#include "weapons/GroundSpring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace rubble {
namespace {

struct Swing {
  float frequency;
  float dampingRatio;
  float mass;
};

class GroundSpringTest : public ::testing::TestWithParam<Swing> {
 protected:
  GroundSpringTest() : world(0.02), physics(world.scene.AddSystem<PhysicsWorld>()) {}
  testing::TestWorld world;
  PhysicsWorld& physics;
};

// A body set moving from its place swings about it as a damped spring of the authored frequency
// and damping ratio, whatever its mass: the time between crossings of its place is half the
// damped period, each swing is smaller than the last by the damping's decrement, and at the end it
// lies still at its place (the spring pushes nothing at rest).
TEST_P(GroundSpringTest, SwingsAboutItsPlaceAsADampedSpringAndComesToRest) {
  const Swing swing = GetParam();
  GameObject& ground = world.Create("ground");
  ground.transform().SetPosition({3, 1, -2});
  ground.AddComponent<BoxCollider>(Vector3{4, 1, 4});
  auto& body = ground.AddComponent<Rigidbody>();
  body.SetMass(swing.mass);
  body.SetUseGravity(false);
  auto& spring = ground.AddComponent<GroundSpring>();
  spring.frequency = swing.frequency;
  spring.dampingRatio = swing.dampingRatio;
  world.Step(1);  // it takes its place
  const Vector3 home = ground.transform().position();
  body.SetVelocity({4, 0, 0});
  std::vector<double> crossings;  // times it passes its place
  std::vector<float> peaks;       // farthest offset of each half swing, in turn positive and negative
  float previous = 0, farthest = 0;
  for (int step = 1; step <= 400; ++step) {
    world.Step(1);
    const float x = ground.transform().position().x - home.x;
    if (std::fabs(x) > std::fabs(farthest)) farthest = x;
    if (step > 1 && (x > 0) != (previous > 0) && previous != 0) {
      crossings.push_back((step - 1 + previous / (previous - x)) * 0.02);
      peaks.push_back(farthest);
      farthest = 0;
    }
    previous = x;
  }
  const double omega = 2 * std::numbers::pi * swing.frequency;
  const double damped = omega * std::sqrt(1 - swing.dampingRatio * swing.dampingRatio);
  ASSERT_GE(crossings.size(), 3u) << "it swung back and forth";
  EXPECT_NEAR(crossings[2] - crossings[1], std::numbers::pi / damped, 0.03 * std::numbers::pi / damped)
      << "half the damped period";
  // One half swing to the next: the amplitude falls by exp(-zeta omega half-period).
  const double decrement = std::exp(-swing.dampingRatio * omega * std::numbers::pi / damped);
  EXPECT_NEAR(-peaks[2] / peaks[1], decrement, 0.1 * decrement);
  EXPECT_NEAR(peaks[0], 4 / damped * std::exp(-swing.dampingRatio * omega * std::atan2(damped, swing.dampingRatio * omega) / damped),
              0.1 * peaks[0])
      << "the first swing of a body set off at 4 units/s";
  world.Simulate(12);
  EXPECT_LT(Vector3::Distance(ground.transform().position(), home), GroundSpring::kRestDistance);
  EXPECT_LT(body.velocity().magnitude(), GroundSpring::kRestSpeed);
}

INSTANTIATE_TEST_SUITE_P(Swings, GroundSpringTest,
                         ::testing::Values(Swing{1.0f, 0.1f, 1.0f}, Swing{2.0f, 0.15f, 3.75e7f}, Swing{3.0f, 0.05f, 50.0f}));

}  // namespace
}  // namespace rubble
