// The orbit camera on a bare rig: pivot at the origin, both rigs on it, the camera `distance`
// units behind the vertical rig, so tilt and distance read back exactly. Frames of 1/60 s.
#include "camera/CameraController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

namespace rubble::testing {
namespace {

constexpr float kSpeedRotation = 30;  // deliberately unlike kSpeedZoom: the buttons must use this one
constexpr float kSpeedZoom = 60;
constexpr float kMin = 10, kMax = 120;

// Difference of two angles in degrees, folded into -180..180.
float AngleGap(float a, float b) {
  float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
  return d;
}

class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest() {
    Time::SetTimeScale(1);
    Screen::SetSize(1280, 720);
    EventSystem::SetSelectedGameObject(nullptr);
    pivot = &world.Create("midlePoint");
    horizontal = &world.scene.CreateObject("cameraRotationHorizontal", &pivot->transform());
    vertical = &world.scene.CreateObject("cameraRotationVertical", &horizontal->transform());
    camera = &world.scene.CreateObject("Main Camera", &vertical->transform());
    controller = &camera->AddComponent<CameraController>();
    controller->midlePoint = pivot;
    controller->cameraRotationHorizontal = horizontal;
    controller->cameraRotationVertical = vertical;
    controller->speedRotation = kSpeedRotation;
    controller->speedZoom = kSpeedZoom;
    controller->minCameraZoom = kMin;
    controller->maxCameraZoom = kMax;
    record->controlTouch = true;
    record->controlFree = false;
    controller->data = record;
  }
  ~CameraControllerTest() override {
    Time::SetTimeScale(1);
    Screen::SetSize(1280, 720);
    EventSystem::SetSelectedGameObject(nullptr);
  }

  void Pose(float tilt, float distance) {
    vertical->transform().SetLocalRotation(Quaternion::Euler(tilt, 0, 0));
    camera->transform().SetLocalPosition({0, 0, -distance});
  }
  float Tilt() const { return vertical->transform().eulerAngles().x; }
  float Distance() const { return Vector3::Distance(pivot->transform().position(), camera->transform().position()); }
  Vector3 PivotEuler() const { return pivot->transform().eulerAngles(); }
  int Next() const { return Time::frameCount() + 1; }
  // Both fingers held from frame `frame` for `frames` frames; finger 1's spread from finger 0
  // is `spread(i)` pixels at the i-th frame.
  void Pinch(int frame, int frames, const std::function<float(int)>& spread, Vector2 centre = {640, 360}) {
    for (int i = 0; i < frames; ++i) {
      TouchPhase phase = i == 0 ? TouchPhase::Began : TouchPhase::Moved;
      float half = spread(i) / 2;
      world.input.AddTouch(frame + i, 0, {centre.x - half, centre.y}, phase);
      world.input.AddTouch(frame + i, 1, {centre.x + half, centre.y}, phase);
    }
  }

  TestWorld world;
  GameObject* pivot = nullptr;
  GameObject* horizontal = nullptr;
  GameObject* vertical = nullptr;
  GameObject* camera = nullptr;
  CameraController* controller = nullptr;
  std::shared_ptr<GameData> record = std::make_shared<GameData>();
};

// ---- Limits before the buttons ----

struct LimitCase {
  const char* name;
  float tilt, distance;
  void (CameraController::*press)();
  float seconds;
  float tiltAfter, distanceAfter;
  bool CameraController::*flag;
  bool flagAfter;
};

// Expected values: the limits turn at 2 degrees and move at 4 units a second, the buttons at
// speedRotation (30); below level RotateBottom works only nearer than 100 units.
const LimitCase kLimitCases[] = {
    {"TooLowTurnsBackAndDropsTop", 89, 50, &CameraController::RotateTop, 0.25f, 88.5f, 50, &CameraController::rotateTopHeld, false},
    {"TopWorksInRange", 45, 50, &CameraController::RotateTop, 1, 75, 50, &CameraController::rotateTopHeld, true},
    {"BottomWorksInRange", 45, 50, &CameraController::RotateBottom, 1, 15, 50, &CameraController::rotateBottomHeld, true},
    {"JustAboveLevelBottomWhenNear", 359.5f, 50, &CameraController::RotateBottom, 0.01f, 359, 50, &CameraController::rotateBottomHeld, true},
    {"JustAboveLevelBottomStopsWhenFar", 359.5f, 110, &CameraController::RotateBottom, 0.5f, 359.5f, 110, &CameraController::rotateBottomHeld, true},
    {"TooHighTurnsBackAndDropsBottom", 350, 50, &CameraController::RotateBottom, 0.5f, 351, 50, &CameraController::rotateBottomHeld, false},
    {"TooNearBacksAwayAndDropsPlus", 45, 5, &CameraController::CameraPlus, 0.5f, 45, 7, &CameraController::zoomInHeld, false},
    {"TooFarComesInAndDropsMinus", 45, 150, &CameraController::CameraMinus, 0.5f, 45, 148, &CameraController::zoomOutHeld, false},
    {"PlusAtTheTurningSpeed", 45, 50, &CameraController::CameraPlus, 0.5f, 45, 35, &CameraController::zoomInHeld, true},
    {"MinusAtTheTurningSpeed", 45, 50, &CameraController::CameraMinus, 0.5f, 45, 65, &CameraController::zoomOutHeld, true},
};

class CameraLimitTest : public CameraControllerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CameraLimitTest, LimitsRunBeforeTheHeldButton) {
  const LimitCase& c = GetParam();
  Pose(c.tilt, c.distance);
  (controller->*c.press)();
  world.Simulate(c.seconds);
  EXPECT_NEAR(AngleGap(Tilt(), c.tiltAfter), 0, 0.02f) << "tilt " << Tilt();
  EXPECT_NEAR(Distance(), c.distanceAfter, 0.02f);
  EXPECT_EQ(controller->*c.flag, c.flagAfter);
}

// Slow motion does not slow the camera: the same cases at a tenth of the game's speed.
TEST_P(CameraLimitTest, UnscaledTimeUnderSlowMotion) {
  const LimitCase& c = GetParam();
  Time::SetTimeScale(0.1f);
  Pose(c.tilt, c.distance);
  (controller->*c.press)();
  world.Simulate(c.seconds);
  EXPECT_NEAR(AngleGap(Tilt(), c.tiltAfter), 0, 0.02f);
  EXPECT_NEAR(Distance(), c.distanceAfter, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, AStoppedButtonStaysStoppedUntilPressedAgain) {
  Pose(89, 50);
  controller->RotateTop();
  world.Simulate(1);  // back to 88 and below: in range again, but the flag is gone
  float settled = Tilt();
  EXPECT_LE(settled, 88.0f);
  world.Simulate(0.5);
  EXPECT_FLOAT_EQ(Tilt(), settled);
  controller->RotateTop();
  world.Step(1);
  EXPECT_NEAR(Tilt(), settled + kSpeedRotation / 60, 1e-3f);
}

TEST_F(CameraControllerTest, ANearCameraBacksAwayWithNoInputUntilInRange) {
  Pose(45, 4);
  world.Simulate(1);
  EXPECT_NEAR(Distance(), 8, 1e-3f);
  world.Simulate(2);
  EXPECT_GE(Distance(), kMin);
  EXPECT_LT(Distance(), kMin + 4.0f / 60 + 1e-3f);
}

TEST_F(CameraControllerTest, LeftAndRightTurnTheHorizontalRigAboutThePivot) {
  pivot->transform().SetPosition({3, 0, 7});
  Pose(45, 50);
  controller->RotateLeft();
  world.Simulate(1);
  EXPECT_NEAR(AngleGap(horizontal->transform().eulerAngles().y, 30), 0, 0.01f);
  EXPECT_NEAR(Distance(), 50, 1e-3f);
  controller->StopMove();
  controller->RotateRight();
  world.Simulate(2);
  EXPECT_NEAR(AngleGap(horizontal->transform().eulerAngles().y, -30), 0, 0.01f);
  controller->StopMove();
  for (bool CameraController::*flag :
       {&CameraController::rotateLeftHeld, &CameraController::rotateRightHeld, &CameraController::rotateTopHeld,
        &CameraController::rotateBottomHeld, &CameraController::zoomInHeld, &CameraController::zoomOutHeld})
    EXPECT_FALSE(controller->*flag);
}

TEST_F(CameraControllerTest, ADisabledControllerAppliesNoLimits) {
  Pose(89, 4);
  controller->SetEnabled(false);
  world.Simulate(1);
  EXPECT_NEAR(Tilt(), 89, 1e-3f);
  EXPECT_NEAR(Distance(), 4, 1e-4f);
}

// ---- One-finger drag ----

struct DragCase {
  const char* name;
  Vector2 travel;  // pixels on the 1280 x 720 screen
  float yaw, pitch;  // touchYaw and touchPitch after the drag
};

const DragCase kDragCases[] = {
    {"HalfWidthIsHalfTurn", {640, 0}, 180, 0},
    {"LeftIsNegativeYaw", {-320, 0}, -90, 0},
    {"UpLowersThePitch", {0, 144}, 0, -18},
    {"PitchStopsAtMinus39", {0, 720}, 0, -39},
    {"PitchStopsAtPlus39", {0, -720}, 0, 39},
    {"YawBeyond360Folds", {1920, 0}, 180, 0},
    {"YawBelowMinus360Folds", {-1920, 0}, -180, 0},
};

class CameraDragTest : public CameraControllerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CameraDragTest, DragSetsThePivotFromTheDragStart) {
  const DragCase& c = GetParam();
  Pose(45, 50);
  Vector2 from{200, 300};
  world.input.Drag(Next(), from, from + c.travel, 8);
  world.Step(10);
  EXPECT_NEAR(controller->touchYaw, c.yaw, 1e-3f);
  EXPECT_NEAR(controller->touchPitch, c.pitch, 1e-3f);
  Vector3 euler = PivotEuler();
  EXPECT_NEAR(AngleGap(euler.y, c.yaw), 0, 0.01f);
  EXPECT_NEAR(AngleGap(euler.x, c.pitch), 0, 0.01f);
  EXPECT_NEAR(Distance(), 50, 1e-3f) << "a drag turns the view, it does not move the camera in or out";
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraDragTest, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, ASecondDragContinuesFromTheFirstAndAHeldFingerChangesNothing) {
  world.input.Drag(Next(), {100, 100}, {420, 100}, 4);
  world.Step(6);
  EXPECT_NEAR(controller->touchYaw, 90, 1e-3f);
  int frame = Next();
  world.input.AddTouch(frame, 0, {900, 500}, TouchPhase::Began);
  for (int i = 1; i <= 5; ++i) world.input.AddTouch(frame + i, 0, {900, 500}, TouchPhase::Stationary);
  world.Step(6);
  EXPECT_NEAR(controller->touchYaw, 90, 1e-3f);
  world.input.Drag(Next(), {900, 500}, {1220, 500}, 4);
  world.Step(6);
  EXPECT_NEAR(controller->touchYaw, 180, 1e-3f);
  EXPECT_NEAR(AngleGap(PivotEuler().y, 180), 0, 0.01f);
}

// The formulas keep the screen size of the start: turning the device later changes nothing.
TEST_F(CameraControllerTest, TheStartScreenSizeHoldsAfterTheScreenTurns) {
  world.Step(1);
  Screen::SetSize(720, 1280);
  world.input.Drag(Next(), {0, 0}, {640, 0}, 4);
  world.Step(6);
  EXPECT_NEAR(controller->touchYaw, 180, 1e-3f);
}

// A screen without a size at start would make the drag's angles infinite.
TEST_F(CameraControllerTest, AScreenWithoutSizeAtStartGivesFiniteAngles) {
  world.Step(1);
  controller->screenWidth = 0;
  controller->screenHeight = 0;
  world.input.Drag(Next(), {0, 0}, {640, 72}, 4);
  world.Step(6);
  EXPECT_TRUE(std::isfinite(controller->touchYaw) && std::isfinite(controller->touchPitch));
  EXPECT_NEAR(controller->touchYaw, 180, 1e-3f) << "the size is read when the drag begins";
  EXPECT_NEAR(controller->touchPitch, -9, 1e-3f);
  Vector3 euler = PivotEuler();
  EXPECT_TRUE(std::isfinite(euler.x) && std::isfinite(euler.y));
}

// ---- Gestures switched off ----

TEST_F(CameraControllerTest, GesturesIgnoredInJoystickModeWhileButtonsWork) {
  record->controlTouch = false;
  record->controlJoystick = true;
  Pose(45, 50);
  controller->RotateLeft();
  world.input.Drag(Next(), {0, 0}, {640, 0}, 4);
  Pinch(Next() + 6, 10, [](int i) { return 200.0f + 20.0f * float(i); });
  world.Simulate(0.5);
  EXPECT_EQ(controller->touchYaw, 0);
  EXPECT_NEAR(AngleGap(PivotEuler().y, 0), 0, 1e-3f);
  EXPECT_NEAR(Distance(), 50, 1e-3f);
  EXPECT_NEAR(AngleGap(horizontal->transform().eulerAngles().y, 15), 0, 0.01f);
}

TEST_F(CameraControllerTest, GesturesIgnoredWhileAWidgetIsSelected) {
  GameObject& widget = world.Create("someButton");
  EventSystem::SetSelectedGameObject(&widget);
  Pose(45, 50);
  world.input.Drag(Next(), {0, 0}, {640, 0}, 4);
  Pinch(Next() + 6, 10, [](int i) { return 200.0f + 20.0f * float(i); });
  world.Simulate(0.5);
  EXPECT_EQ(controller->touchYaw, 0);
  EXPECT_NEAR(Distance(), 50, 1e-3f);
  EventSystem::SetSelectedGameObject(nullptr);
  world.input.Drag(Next(), {0, 0}, {640, 0}, 4);
  world.Step(6);
  EXPECT_NEAR(controller->touchYaw, 180, 1e-3f);
}

// ---- Pinch ----

struct PinchCase {
  const char* name;
  float growth;    // the spread is multiplied by this every frame
  float distanceChange;  // after the 20 frames
};

// Each moving frame changes the spread by |growth - 1| relative to the last one and moves the
// camera speedZoom x factor x dt: 60 x 0.05 / 60 = 0.05 units a frame over 19 moving frames.
const PinchCase kPinchCases[] = {
    {"OpeningZoomsIn", 1.05f, -0.95f},
    {"ClosingZoomsOut", 1 / 1.05f, 19 * 60 * (1 - 1 / 1.05f) / 60},
    {"ConstantSpreadDoesNothing", 1.0f, 0},
};

class CameraPinchTest : public CameraControllerTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(CameraPinchTest, PinchMovesByTheRelativeSpreadChange) {
  const PinchCase& c = GetParam();
  Pose(45, 50);
  float growth = c.growth;
  Pinch(Next(), 20, [growth](int i) { return 200.0f * std::pow(growth, float(i)); }, {500, 300});
  world.Step(20);
  EXPECT_NEAR(Distance(), 50 + c.distanceChange, 2e-3f);
  EXPECT_NEAR(controller->pinchFactor, std::fabs(c.growth - 1), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPinchTest, ::testing::ValuesIn(kPinchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, APinchSlidingAsAWholeDoesNotZoom) {
  Pose(45, 50);
  int frame = Next();
  for (int i = 0; i < 20; ++i) {
    TouchPhase phase = i == 0 ? TouchPhase::Began : TouchPhase::Moved;
    world.input.AddTouch(frame + i, 0, {100.0f + 15 * float(i), 200}, phase);
    world.input.AddTouch(frame + i, 1, {400.0f + 15 * float(i), 320}, phase);
  }
  world.Step(20);
  EXPECT_NEAR(Distance(), 50, 1e-3f);
  EXPECT_EQ(controller->touchYaw, 0) << "two fingers never drag";
}

struct LandingCase {
  const char* name;
  float landingSpread;  // pixels between the fingers for their first three frames
};
const LandingCase kLandingCases[] = {{"OnOnePoint", 0}, {"AHairApart", 1e-6f}, {"HalfAPixelApart", 0.5f}};

class CameraPinchLandingTest : public CameraControllerTest, public ::testing::WithParamInterface<LandingCase> {};

// Both fingers land (nearly) on one point, then open: the zoom stays a pinch's step, never a
// jump through the pivot.
TEST_P(CameraPinchLandingTest, FingersLandingTogetherGiveNoRunawayFactor) {
  Pose(45, 50);
  float landing = GetParam().landingSpread;
  Pinch(Next(), 12, [landing](int i) { return i < 3 ? landing : 10.0f * float(i); });
  world.Step(12);
  EXPECT_TRUE(std::isfinite(controller->pinchFactor));
  EXPECT_LT(controller->pinchFactor, 1.0f);
  EXPECT_LT(Distance(), 50.0f) << "the opening still zooms in";
  EXPECT_GT(Distance(), 45.0f) << "but by pinch steps";
  Vector3 position = camera->transform().position();
  EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPinchLandingTest, ::testing::ValuesIn(kLandingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, FingersWithoutPositionsLeaveTheFactorAsItWas) {
  Pose(45, 50);
  Pinch(Next(), 5, [](int i) { return 200.0f * std::pow(1.05f, float(i)); });
  world.Step(5);
  float before = controller->pinchFactor;
  float nan = std::nanf("");
  int frame = Next();
  world.input.AddTouch(frame, 0, {nan, 100}, TouchPhase::Moved);
  world.input.AddTouch(frame, 1, {300, 100}, TouchPhase::Moved);
  world.Step(1);
  EXPECT_FLOAT_EQ(controller->pinchFactor, before);
  EXPECT_TRUE(std::isfinite(Distance()));
}

// Lifting one finger of a pinch hands over to a drag with the other: the drag starts where
// that finger is (no jump), and the next pinch starts from its own first positions.
TEST_F(CameraControllerTest, LiftingOnePinchFingerHandsOverWithoutAJump) {
  Pose(45, 50);
  int frame = Next();
  Pinch(frame, 10, [](int i) { return 200.0f + 10.0f * float(i); });
  // Finger 1 lifts; finger 0 stays and then drags 320 pixels to the right.
  Vector2 left{640 - 145, 360};
  world.input.AddTouch(frame + 10, 0, left, TouchPhase::Moved);
  world.input.AddTouch(frame + 10, 1, {640 + 145, 360}, TouchPhase::Ended);
  for (int i = 1; i <= 4; ++i) world.input.AddTouch(frame + 10 + i, 0, left + Vector2{80.0f * float(i), 0}, TouchPhase::Moved);
  world.Step(11);
  EXPECT_TRUE(controller->restartDrag);
  EXPECT_TRUE(controller->restartPinch);
  world.Step(1);  // the first move of the remaining finger starts the drag there
  EXPECT_NEAR(controller->touchYaw, 0, 1e-4f) << "no jump from the pinch to the drag";
  EXPECT_FALSE(controller->restartDrag);
  world.Step(3);
  EXPECT_NEAR(controller->touchYaw, 240 * 360.0f / 1280, 1e-3f);
  // A new pinch far from the last one: its first frame must not zoom.
  float distance = Distance();
  int second = Next();
  world.input.AddTouch(second, 0, {100, 100}, TouchPhase::Moved);
  world.input.AddTouch(second, 1, {900, 600}, TouchPhase::Began);
  world.Step(1);
  EXPECT_NEAR(Distance(), distance, 1e-4f);
  EXPECT_FALSE(controller->restartPinch);
}

}  // namespace
}  // namespace rubble::testing
