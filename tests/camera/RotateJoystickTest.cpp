// The free-flight camera on a bare object, driven through the desktop inputs that add to its
// sticks (keyMove, keyRotate: a held key counts as a finger on the screen).
#include "camera/RotateJoystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "support/TestWorld.h"

namespace rubble::testing {
namespace {

float AngleGap(float a, float b) { return std::fmod(a - b + 540.0f, 360.0f) - 180.0f; }

struct RateCase {
  const char* name;
  int framesPerSecond;
};
const RateCase kRateCases[] = {{"At30", 30}, {"At60", 60}, {"At144", 144}};

class FreeFlightRate : public ::testing::TestWithParam<RateCase> {};

// A second with the rotate stick pushed right, then a second with the move stick pushed up: the
// turn is a step per frame, so it grows with the frame rate; the flight is per second of real
// time, so it does not.
TEST_P(FreeFlightRate, TurnsAStepPerFrameAndFliesPerSecond) {
  const RateCase& c = GetParam();
  Time::SetTimeScale(0.25f);  // slow motion changes neither
  TestWorld world(1.0 / c.framesPerSecond);
  GameObject& camera = world.Create("Main Camera");
  auto& flight = camera.AddComponent<RotateJoystick>();
  flight.speedMove = 12;
  flight.speedRotation = 0.5f;
  world.Step(1);  // started, nothing held

  const float yaw = camera.transform().eulerAngles().y;
  flight.keyRotate = {1, 0};
  world.Step(c.framesPerSecond);
  EXPECT_NEAR(AngleGap(camera.transform().eulerAngles().y, yaw + flight.speedRotation * float(c.framesPerSecond)), 0,
              1e-2f);

  flight.keyRotate = Vector2::zero();
  flight.keyMove = {0, 1};
  const Vector3 start = camera.transform().position();
  const Vector3 forward = camera.transform().forward();
  world.Step(c.framesPerSecond);
  const Vector3 moved = camera.transform().position() - start;
  EXPECT_NEAR(Vector3::Dot(moved, forward), flight.speedMove, 1e-3f * flight.speedMove);
  EXPECT_NEAR((moved - forward * Vector3::Dot(moved, forward)).magnitude(), 0, 1e-3f) << "straight ahead";
  Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Rates, FreeFlightRate, ::testing::ValuesIn(kRateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Switched off by the control-mode switch the camera keeps its tilt; nothing turns it then.
TEST(FreeFlight, ADisabledCameraKeepsItsTiltAndDoesNothing) {
  Time::SetTimeScale(1);
  TestWorld world;
  GameObject& camera = world.Create("Main Camera");
  auto& flight = camera.AddComponent<RotateJoystick>();
  flight.speedRotation = 1;
  flight.keyRotate = {0, 1};
  world.Step(20);
  ASSERT_FLOAT_EQ(flight.rotationAngel, 20);
  flight.SetEnabled(false);
  const Quaternion rotation = camera.transform().rotation();
  const Vector3 position = camera.transform().position();
  flight.keyMove = {1, 1};
  world.Step(20);
  EXPECT_FLOAT_EQ(flight.rotationAngel, 20);
  EXPECT_EQ(camera.transform().rotation(), rotation);
  EXPECT_EQ(camera.transform().position(), position);
}

}  // namespace
}  // namespace rubble::testing
