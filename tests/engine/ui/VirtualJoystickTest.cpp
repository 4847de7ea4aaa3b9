/*
 * Checks a VirtualJoystick in two ways: a table feeds offsets straight to Reading, and scripted
 * touches drive a stick frame by frame. Each round builds a fresh UiTestWorld, so it starts from a
 * new stick. In the touch test the events are queued for coming frames first and each Step then
 * plays one, so the checks between steps depend on that order.
 */
#include "engine/ui/VirtualJoystick.h"

#include <gtest/gtest.h>

#include "engine/ui/UiTestWorld.h"

namespace rubble::testing {
namespace {

struct ReadingCase {
  const char* name;
  AxisOptions axes;
  float deadZone, handleRange;
  Vector2 offset;  // base radii from the centre
  Vector2 reading;
};

// With handle range 0.5 an offset of 0.25 reads 0.25 / 0.5 = 0.5. The axis cut comes before the
// dead zone: horizontally, (0.1, 0.9) keeps 0.1, under 0.2, and reads 0, though its full length of
// about 0.92 would pass.
TEST(VirtualJoystickTest, ReadingFollowsAxesDeadZoneAndHandleRange) {
  const ReadingCase cases[] = {
      {"inside the base", AxisOptions::Both, 0.1f, 1, {0.3f, -0.4f}, {0.3f, -0.4f}},
      {"beyond the base is cut to length 1", AxisOptions::Both, 0.1f, 1, {3, 4}, {0.6f, 0.8f}},
      {"inside the dead zone reads 0", AxisOptions::Both, 0.2f, 1, {0.1f, 0.1f}, {0, 0}},
      {"just past the dead zone", AxisOptions::Both, 0.2f, 1, {0.25f, 0}, {0.25f, 0}},
      {"horizontal only drops y", AxisOptions::Horizontal, 0.1f, 1, {0.5f, 0.9f}, {0.5f, 0}},
      {"vertical only drops x", AxisOptions::Vertical, 0.1f, 1, {0.5f, -0.9f}, {0, -0.9f}},
      {"dead zone after the axis cut", AxisOptions::Horizontal, 0.2f, 1, {0.1f, 0.9f}, {0, 0}},
      {"half the handle range doubles", AxisOptions::Both, 0.1f, 0.5f, {0.25f, 0}, {0.5f, 0}},
      {"a range of 0 does not divide by 0", AxisOptions::Both, 0.1f, 0, {0.5f, 0}, {1, 0}},
  };
  for (const ReadingCase& c : cases) {
    UiTestWorld world;
    auto& stick = world.Make<VirtualJoystick>("Stick", {0.5f, 0.5f}, {300, 300});
    stick.axisOptions = c.axes;
    stick.deadZone = c.deadZone;
    stick.handleRange = c.handleRange;
    const Vector2 r = stick.Reading(c.offset);
    EXPECT_NEAR(r.x, c.reading.x, 1e-4) << c.name;
    EXPECT_NEAR(r.y, c.reading.y, 1e-4) << c.name;
  }
}

TEST(VirtualJoystickTest, AFloatingStickCentresWhereTheFingerLandsAFixedOneOnItsRect) {
  for (bool floating : {true, false}) {
    UiTestWorld world;
    auto& stick = world.Make<VirtualJoystick>("Stick", {0.5f, 0.5f}, {600, 600});
    stick.floating = floating;
    const UiRect r = stick.ScreenRect();
    // A quarter in from the corner, so left of the rectangle's centre and clearly apart from it.
    const Vector2 landing{r.x + r.width * 0.25f, r.y + r.height * 0.25f};
    // The first Step plays frame f, so both touches must be queued before it.
    const int f = Time::frameCount() + 1;
    world.input.AddTouch(f, 0, landing, TouchPhase::Began);
    world.input.AddTouch(f + 1, 0, landing + Vector2{stick.BaseRadius() * 0.5f, 0}, TouchPhase::Moved);
    world.Step();
    if (floating) {
      EXPECT_EQ(stick.BaseCentre(), landing);
      EXPECT_EQ(stick.Direction(), Vector2(0, 0)) << "landing on the centre reads 0";
    } else {
      EXPECT_EQ(stick.BaseCentre(), r.center());
      EXPECT_LT(stick.Horizontal(), -0.5f) << "a fixed stick reads the finger against its own centre";
    }
    world.Step();
    if (floating) {
      EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-3);
    }
    world.Step();  // the finger is gone
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    EXPECT_EQ(stick.BaseCentre(), r.center()) << "idle, the base shows at the rectangle's centre";
  }
}

}  // namespace
}  // namespace rubble::testing
