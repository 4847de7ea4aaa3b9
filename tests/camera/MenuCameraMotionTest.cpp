// The three drifting motions of the menu camera, run for long enough to see several turns.
#include <gtest/gtest.h>

#include <algorithm>

#include "camera/CameraMenuZoom.h"
#include "camera/RotationHorizontal.h"
#include "camera/RotationVertical.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

namespace rubble {
namespace {

TEST(RotationHorizontalTest, TurnsAboutItsOwnUpAxisInRealTime) {
  testing::TestWorld world(0.02);
  GameObject& parent = world.Create("tilted parent");
  parent.transform().SetRotation(Quaternion::Euler({20, 0, 0}));
  GameObject& object = world.Create("rig");
  object.transform().SetParent(&parent.transform(), false);
  object.AddComponent<RotationHorizontal>().speed = 30;
  Time::SetTimeScale(0.2f);  // slow motion leaves the menu alone
  world.Simulate(1.0);
  Time::SetTimeScale(1);
  Vector3 euler = object.transform().localEulerAngles();
  EXPECT_NEAR(euler.y, 30, 0.05f);
  EXPECT_NEAR(euler.x, 0, 0.05f);
  EXPECT_NEAR(euler.z, 0, 0.05f);
}

// Signed tilt in degrees (-180..180] from the 0..360 Euler angle.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

TEST(RotationVerticalTest, TiltsDownToTheTurnThenBackBelowZeroAndDownAgain) {
  testing::TestWorld world(0.02);
  GameObject& object = world.Create("tilt");
  auto& tilt = object.AddComponent<RotationVertical>();
  tilt.speed = 10;
  tilt.maxAngel = 40;
  const float step = 10 * 0.02f;
  float lowest = 0, highest = 0;
  int turnsDown = 0, turnsUp = 0;
  bool wasBlocked = false;
  for (int frame = 0; frame < 5 * 60 * 50; ++frame) {
    world.Step();
    float t = Signed(object.transform().localEulerAngles().x);
    lowest = std::min(lowest, t);
    highest = std::max(highest, t);
    if (tilt.block != wasBlocked) {
      if (tilt.block) {
        ++turnsUp;
        // Turned back just past the current turning tilt.
        EXPECT_GT(t, tilt.tiltTurn);
        EXPECT_LE(t, tilt.tiltTurn + 2 * step + 1e-3f);
      } else {
        ++turnsDown;
        // A later turning tilt lies within 25 degrees below the largest.
        EXPECT_GE(tilt.tiltTurn, 40 - 25);
        EXPECT_LE(tilt.tiltTurn, 40);
        EXPECT_LT(t, 0);
      }
      wasBlocked = tilt.block;
    }
    ASSERT_NEAR(object.transform().localEulerAngles().y, 0, 0.01f);
  }
  EXPECT_GE(turnsUp, 5);
  EXPECT_GE(turnsDown, 5);
  EXPECT_LE(highest, 40 + 2 * step + 1e-3f);
  EXPECT_GT(highest, 40);
  EXPECT_LT(lowest, 0);
  EXPECT_GE(lowest, -2 * step - 1e-3f);
}

TEST(CameraMenuZoomTest, MovesBetweenTurnsDrawnNearItsBounds) {
  testing::TestWorld world(0.02);
  GameObject& parent = world.Create("rig");
  parent.transform().SetRotation(Quaternion::Euler({30, 70, 0}));
  GameObject& object = world.Create("camera");
  object.transform().SetParent(&parent.transform(), false);
  object.transform().SetLocalPosition({0, 0, -70});
  auto& zoom = object.AddComponent<CameraMenuZoom>();
  zoom.speed = 5;
  zoom.minZoom = -90;
  zoom.maxZoom = -50;
  const float step = 5 * 0.02f;
  float nearest = -1e9f, farthest = 1e9f;
  int forwardTurns = 0, backTurns = 0;
  bool wasBlocked = false;
  for (int frame = 0; frame < 4 * 60 * 50; ++frame) {
    world.Step();
    Vector3 p = object.transform().localPosition();
    // Along its own z only, without drifting sideways over minutes.
    ASSERT_NEAR(p.x, 0, 1e-3f);
    ASSERT_NEAR(p.y, 0, 1e-3f);
    nearest = std::max(nearest, p.z);
    farthest = std::min(farthest, p.z);
    if (zoom.block != wasBlocked) {
      if (zoom.block) {
        ++forwardTurns;
        EXPECT_GE(zoom.lowerTurn, -90);
        EXPECT_LE(zoom.lowerTurn, -80);
      } else {
        ++backTurns;
        EXPECT_GE(zoom.upperTurn, -57);
        EXPECT_LE(zoom.upperTurn, -50);
      }
      wasBlocked = zoom.block;
    }
  }
  EXPECT_GE(forwardTurns, 5);
  EXPECT_GE(backTurns, 5);
  EXPECT_LE(nearest, -50 + 2 * step + 1e-3f);
  EXPECT_GT(nearest, -50);
  EXPECT_GE(farthest, -90 - 2 * step - 1e-3f);
}

}  // namespace
}  // namespace rubble
