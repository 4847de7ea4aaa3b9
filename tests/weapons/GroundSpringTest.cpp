#include "weapons/GroundSpring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
  Vector3 size;  // of the box: sets the inertia the rocking spring must scale by
};

class GroundSpringTest : public ::testing::TestWithParam<Swing> {
 protected:
  GroundSpringTest() : world(0.02), physics(world.scene.AddSystem<PhysicsWorld>()) {}

  // A weightless box on a spring, its swings set by `swing` both ways (along, up and down, and
  // rocking), at rest at its place after one step.
  Rigidbody& Ground(const Swing& swing, RigidbodyConstraints constraints = RigidbodyConstraints::None,
                    const Vector3& at = {3, 1, -2}) {
    GameObject& ground = world.Create("ground");
    ground.transform().SetPosition(at);
    ground.transform().SetRotation(Quaternion::Euler(0, 30, 0));
    ground.AddComponent<BoxCollider>(swing.size);
    auto& body = ground.AddComponent<Rigidbody>();
    body.SetMass(swing.mass);
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    body.SetConstraints(constraints);
    spring = &ground.AddComponent<GroundSpring>();
    spring->frequency = spring->heaveFrequency = spring->rockFrequency = swing.frequency;
    spring->dampingRatio = spring->rockDampingRatio = swing.dampingRatio;
    world.Step(1);  // it takes its place
    return body;
  }

  // Steps 8 s, reading `offset` each step, and checks the swings as a damped spring of `swing`
  // set off at `speed` (units or radians per second): the time between crossings of its place
  // is half the damped period, each swing is smaller than the last by the damping's decrement,
  // and the first reaches as far as the speed gives.
  void ExpectDampedSwings(const Swing& swing, float speed, const std::function<float()>& offset) {
    std::vector<double> crossings;  // times it passes its place
    std::vector<float> peaks;       // farthest offset of each half swing, in turn positive and negative
    float previous = 0, farthest = 0;
    for (int step = 1; step <= 400; ++step) {
      world.Step(1);
      const float x = offset();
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
    EXPECT_NEAR(peaks[0],
                speed / damped * std::exp(-swing.dampingRatio * omega * std::atan2(damped, swing.dampingRatio * omega) / damped),
                0.1 * std::fabs(peaks[0]))
        << "the first swing";
  }

  testing::TestWorld world;
  PhysicsWorld& physics;
  GroundSpring* spring = nullptr;
};

// A body set moving from its place swings about it as a damped spring of the authored frequency
// and damping ratio, whatever its mass, across and up and down alike; at the end it lies still
// at its place (the spring pushes nothing at rest).
TEST_P(GroundSpringTest, SwingsAboutItsPlaceAsADampedSpringAndComesToRest) {
  const Swing swing = GetParam();
  for (const Vector3 along : {Vector3::right(), Vector3::up()}) {
    SCOPED_TRACE(along.y != 0 ? "up and down" : "across");
    Rigidbody& body = Ground(swing, RigidbodyConstraints::None, along * 200);  // far from the last one
    const Vector3 home = body.position();
    body.SetVelocity(along * 4);
    ExpectDampedSwings(swing, 4, [&] { return Vector3::Dot(body.position() - home, along); });
    world.Simulate(12);
    EXPECT_LT(Vector3::Distance(body.position(), home), GroundSpring::kRestDistance);
    EXPECT_LT(body.velocity().magnitude(), GroundSpring::kRestSpeed);
  }
}

// A body set turning about a level axis rocks about its attitude as a damped angular spring of
// the authored rocking frequency and damping ratio, whatever its inertia (the boxes of the table
// differ by four orders of magnitude), and ends level and still.
TEST_P(GroundSpringTest, RocksAboutItsAttitudeAsADampedSpringAndComesToRest) {
  const Swing swing = GetParam();
  Rigidbody& body = Ground(swing, RigidbodyConstraints::FreezeRotationY);
  const Quaternion attitude = body.rotation();
  const Vector3 axis = Vector3{1, 0, 2}.normalized();
  body.SetAngularVelocity(axis * 0.3f);
  ExpectDampedSwings(swing, 0.3f, [&] { return Vector3::Dot(spring->TiltFromHome(body.rotation()), axis); });
  world.Simulate(12);
  EXPECT_LT(Quaternion::Angle(body.rotation(), attitude) * std::numbers::pi_v<float> / 180, GroundSpring::kRestAngle * 2);
  EXPECT_LT(body.angularVelocity().magnitude(), GroundSpring::kRestSpin);
}

INSTANTIATE_TEST_SUITE_P(Swings, GroundSpringTest,
                         ::testing::Values(Swing{1.0f, 0.1f, 1.0f, {4, 1, 4}}, Swing{2.0f, 0.15f, 3.75e7f, {80, 1, 80}},
                                           Swing{0.5f, 0.3f, 50.0f, {1, 1, 1}}, Swing{3.0f, 0.05f, 50.0f, {8, 2, 3}}));

}  // namespace
}  // namespace rubble
