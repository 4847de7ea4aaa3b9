// The free camera's right-drag: the pointer's offset from where the right button went down
// deflects the rotate stick, full at kRightDragReach pixels either way, and letting go centres
// it. Fed by a pointer source of the test's own (the window's mouse, frame by frame).
#include "camera/CameraKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "support/TestWorld.h"

namespace rubble::testing {
namespace {

// Each frame the next pointer: its position and whether the right button is held.
class MousePath final : public InputSource {
 public:
  struct Point {
    Vector2 position;
    bool right;
  };
  std::vector<Point> points;
  InputFrame Poll() override {
    InputFrame frame;
    if (next_ < points.size()) {
      frame.mousePosition = points[next_].position;
      frame.mouseButtons[1] = points[next_].right;
      ++next_;
    }
    return frame;
  }

 private:
  size_t next_ = 0;
};

struct DragCase {
  const char* name;
  Vector2 travel;  // pixels from the press
  Vector2 rotate;  // the stick's deflection then
};
constexpr float kReach = CameraKeys::kRightDragReach;
const DragCase kDragCases[] = {
    {"HalfReachRight", {kReach / 2, 0}, {0.5f, 0}},
    {"ReachDown", {0, -kReach}, {0, -1}},
    {"BeyondReachHeldAtFull", {-3 * kReach, 2 * kReach}, {-1, 1}},
};

class RightDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(RightDrag, DeflectsTheRotateStickByTheOffsetAndCentresOnRelease) {
  const DragCase& c = GetParam();
  Time::SetTimeScale(1);
  TestWorld world;
  MousePath mouse;
  const Vector2 press{600, 300};
  mouse.points = {{press, false}, {press, true}, {press + c.travel * 0.5f, true}, {press + c.travel, true},
                  {press + c.travel, false}};
  world.scene.SetInputSource(&mouse);
  GameObject& camera = world.Create("Main Camera");
  auto& flight = camera.AddComponent<RotateJoystick>();
  auto& keys = camera.AddComponent<CameraKeys>();
  keys.rotateJoystick = &flight;
  world.Step(4);
  EXPECT_NEAR(flight.keyRotate.x, c.rotate.x, 1e-5f);
  EXPECT_NEAR(flight.keyRotate.y, c.rotate.y, 1e-5f);
  world.Step(1);
  EXPECT_EQ(flight.keyRotate, Vector2::zero()) << "let go";
}

INSTANTIATE_TEST_SUITE_P(Cases, RightDrag, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rubble::testing
