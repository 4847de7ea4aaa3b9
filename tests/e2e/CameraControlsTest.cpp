// The play camera in the real game scene: the three control modes, their panels and home
// poses, the free-flight sticks, the desktop keys, the framing of every built-in level, and a
// camera that nothing but the player's controls moves.
#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "camera/CameraController.h"
#include "camera/CameraFraming.h"
#include "camera/RotateJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace rubble {
namespace {

enum Mode { kFree = 0, kTouch = 1, kJoystick = 2 };

float AngleGap(float a, float b) { return std::fmod(a - b + 540.0f, 360.0f) - 180.0f; }

class CameraControls : public testing::PlayTest {
 protected:
  CameraControls() { Screen::SetSize(1280, 720); }

  // The game scene with the mode chosen as the options panel does, then the level started.
  PlaySession& PlayIn(Mode mode, int level = 1, const std::string& weapon = "Sphere") {
    return Play(level, weapon, [mode](PlaySession& game) { game.ui().ChangeControl(mode); });
  }

  UiController& ui() const { return session->ui(); }
  const CameraRig& rig() const { return session->ui().cameraRig; }
  Transform& cameraTransform() const { return session->game().mainCamera->transform(); }
  CameraController& controller() const { return *session->camera().controller; }
  RotateJoystick& joystick() const { return *session->camera().joystick; }
  float PivotDistance() const {
    return Vector3::Distance(cameraTransform().position(), rig().midlePoint->transform().position());
  }
  // Pushes a stick to (x, y) of its range as a finger on it would, outside the touch routing:
  // the stick keeps the reading until released.
  static void Deflect(VirtualJoystick& stick, Vector2 direction) {
    PointerEvent press;
    press.position = stick.ScreenRect().center() + direction * stick.BaseRadius();
    stick.OnPointerDown(press);
  }
  // The screen point of the middle of the building's front, as the camera sees it now.
  // `height` from 0 (foot) to 1 (top).
  static Vector2 OnBuilding(PlaySession& play, float height) {
    BuildingBounds bounds = MeasureChildren(*play.levelInstance());
    Vector3 front{(bounds.min.x + bounds.max.x) / 2, bounds.min.y + (bounds.max.y - bounds.min.y) * height, bounds.min.z};
    Vector3 screen = Camera::main()->WorldToScreenPoint(front);
    return {screen.x, screen.y};
  }
  // A finger held still on the 3D view from the next frame for `frames` frames.
  void HoldFinger(int frames, Vector2 at = {640, 520}) {
    int first = Next();
    world.input.AddTouch(first, 5, at, TouchPhase::Began);
    for (int i = 1; i < frames; ++i) world.input.AddTouch(first + i, 5, at, TouchPhase::Stationary);
  }
};

// ---- Modes ----

class CameraModes : public CameraControls, public ::testing::WithParamInterface<Mode> {};

TEST_P(CameraModes, EachModeRunsItsComponentShowsItsPanelAndStartsHome) {
  Mode mode = GetParam();
  PlaySession& play = PlayIn(mode);
  EXPECT_EQ(controller().enabled(), mode != kFree);
  EXPECT_EQ(joystick().enabled(), mode == kFree);
  EXPECT_EQ(ui().FreeJoystickControlPanel->activeInHierarchy(), mode == kFree);
  EXPECT_EQ(ui().JoystickGO->activeInHierarchy(), mode == kJoystick);
  for (const char* name : {"cameraLeftBtn", "cameraRightBtn", "cameraUpBtn", "cameraDownBtn", "cameraPlusBtn", "cameraMinusBtn"}) {
    Transform* button = ui().JoystickGO->transform().Find(name);
    ASSERT_TRUE(button) << name;
    EXPECT_EQ(button->gameObject().activeInHierarchy(), mode == kJoystick) << name;
  }
  std::shared_ptr<GameData> saved = GameData::Load(context);
  EXPECT_EQ(saved->controlFree, mode == kFree);
  EXPECT_EQ(saved->controlTouch, mode == kTouch);
  EXPECT_EQ(saved->controlJoystick, mode == kJoystick);
  float home = mode == kFree ? HomeCameraOffset(true).magnitude() * rig().freePoseScale
                             : HomeCameraOffset(false).magnitude() * rig().poseScale;
  EXPECT_NEAR(PivotDistance(), home, 1e-3f);
  Vector3 before = cameraTransform().position();
  world.Simulate(1);
  EXPECT_LT(Vector3::Distance(cameraTransform().position(), before), 1e-4f) << "the home pose is within the limits";
  (void)play;
}

INSTANTIATE_TEST_SUITE_P(Modes, CameraModes, ::testing::Values(kFree, kTouch, kJoystick), [](const auto& info) {
  return std::string(info.param == kFree ? "Free" : info.param == kTouch ? "Touch" : "Joystick");
});

TEST_F(CameraControls, AModeOutsideTheThreeChangesNothingAndSavesNothing) {
  PlayIn(kTouch);
  controller().RotateLeft();
  world.Simulate(0.5);
  controller().StopMove();
  Vector3 position = cameraTransform().position();
  Quaternion rotation = cameraTransform().rotation();
  std::string file = services.File(GameData::kIdentifier);
  for (int mode : {3, -1}) {
    ui().ChangeControl(mode);
    EXPECT_TRUE(ui().data->controlTouch && !ui().data->controlFree && !ui().data->controlJoystick);
    EXPECT_EQ(services.File(GameData::kIdentifier), file) << "mode " << mode << " saved the record";
    EXPECT_EQ(cameraTransform().position(), position) << "mode " << mode << " reset the rig";
    EXPECT_EQ(cameraTransform().rotation(), rotation);
  }
}

TEST_F(CameraControls, TouchToJoystickAndBackKeepsThePivotTurnAndResetsTheRigs) {
  PlayIn(kTouch);
  world.input.Drag(Next(), {300, 520}, {620, 470}, 6);  // a quarter turn, a little tilt
  world.Step(8);
  controller().RotateLeft();
  controller().CameraPlus();
  world.Simulate(0.5);
  controller().StopMove();
  Quaternion turned = rig().midlePoint->transform().rotation();
  ASSERT_GT(Quaternion::Angle(turned, Quaternion::identity()), 45.0f);
  for (Mode mode : {kJoystick, kTouch}) {
    ui().ChangeControl(mode);
    EXPECT_LT(Quaternion::Angle(rig().midlePoint->transform().rotation(), turned), 1e-3f) << "the pivot keeps its turn";
    EXPECT_LT(Quaternion::Angle(rig().cameraRotationHorizontal->transform().localRotation(), Quaternion::identity()), 1e-3f);
    EXPECT_LT(Vector3::Distance(rig().cameraRotationHorizontal->transform().localPosition(),
                                Vector3{0, 8.6f, -66.6f} * rig().poseScale), 1e-3f);
    EXPECT_LT(Vector3::Distance(cameraTransform().localPosition(), Vector3::zero()), 1e-4f);
    EXPECT_NEAR(PivotDistance(), HomeCameraOffset(false).magnitude() * rig().poseScale, 1e-3f);
  }
}

// A drag across half the screen width turns the view half round, whatever else is in play.
TEST_F(CameraControls, AHalfScreenDragInTouchModeTurnsTheViewHalfRound) {
  PlayIn(kTouch);
  Vector3 euler = cameraTransform().eulerAngles();
  float distance = PivotDistance();
  world.input.Drag(Next(), {320, 520}, {960, 520}, 12);
  world.Step(14);
  Vector3 turned = cameraTransform().eulerAngles();
  EXPECT_NEAR(AngleGap(turned.y, euler.y + 180), 0, 0.05f);
  EXPECT_NEAR(AngleGap(turned.x, euler.x), 0, 0.05f);
  EXPECT_NEAR(PivotDistance(), distance, 1e-3f);
}

// ---- Free flight ----

TEST_F(CameraControls, TheFreeCameraStaysStillWithoutAFingerWhateverTheSticksLastSaid) {
  PlayIn(kFree);
  Deflect(*session->camera().panel.moveJoystick, {1, 0});
  Deflect(*session->camera().panel.rotateJoystick, {0, 1});
  ASSERT_GT(session->camera().panel.moveJoystick->Horizontal(), 0.9f);
  Vector3 position = cameraTransform().position();
  Quaternion rotation = cameraTransform().rotation();
  world.Simulate(0.5);
  EXPECT_EQ(cameraTransform().position(), position);
  EXPECT_EQ(cameraTransform().rotation(), rotation);
  // With a finger down the stale readings fly it: right at speedMove.
  Vector3 right = cameraTransform().right();
  HoldFinger(31);
  world.Step(30);
  Vector3 moved = cameraTransform().position() - position;
  EXPECT_GT(Vector3::Dot(moved, right), 0) << "flew to the camera's right";
  EXPECT_NEAR(moved.magnitude(), joystick().speedMove * 0.5f, joystick().speedMove * 0.05f);
}

struct TiltCase {
  const char* name;
  float vertical;  // of the rotate stick
  float angel;     // rotationAngel at the end
};
const TiltCase kTiltCases[] = {{"UpStopsAt75", 1, 75}, {"DownStopsAtMinus75", -1, -75}};

class FreeTilt : public CameraControls, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(FreeTilt, TheRotateStickHeldTiltsToTheLimitAndNoFurther) {
  const TiltCase& c = GetParam();
  PlayIn(kFree);
  Deflect(*session->camera().panel.rotateJoystick, {0, c.vertical});
  HoldFinger(150);
  world.Step(150);  // 1.5 degrees a frame: the limit is reached in 50
  EXPECT_FLOAT_EQ(joystick().rotationAngel, c.angel);
  Vector3 euler = cameraTransform().localEulerAngles();
  EXPECT_NEAR(AngleGap(euler.x, -c.angel), 0, 0.01f) << "up looks up";
  EXPECT_NEAR(AngleGap(euler.z, 0), 0, 0.01f) << "no roll";
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeTilt, ::testing::ValuesIn(kTiltCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Desktop keys ----

TEST_F(CameraControls, ArrowsAndPageKeysHoldTheCameraButtonsInJoystickMode) {
  PlayIn(kJoystick);
  float distance = PivotDistance();
  world.input.HoldKey(Next(), Key::Left, 30);
  world.input.HoldKey(Next(), Key::PageUp, 15);
  world.Step(32);
  EXPECT_NEAR(AngleGap(rig().cameraRotationHorizontal->transform().eulerAngles().y, controller().speedRotation * 29 / 60),
              0, controller().speedRotation / 60 * 1.5f)
      << "Left held for half a second turns the rig";
  EXPECT_LT(PivotDistance(), distance - controller().speedRotation * 0.2f) << "PageUp zoomed in";
  EXPECT_FALSE(controller().rotateLeftHeld) << "letting go stops the buttons";
  EXPECT_FALSE(controller().zoomInHeld);
}

TEST_F(CameraControls, WasdAndQeFlyTheFreeCamera) {
  PlayIn(kFree);
  Vector3 start = cameraTransform().position();
  Vector3 forward = cameraTransform().forward();
  world.input.HoldKey(Next(), Key::W, 30);
  world.input.HoldKey(Next(), Key::E, 30);
  world.Step(32);
  Vector3 moved = cameraTransform().position() - start;
  float expected = joystick().speedMove * 0.5f;
  EXPECT_NEAR(Vector3::Dot(moved, forward), expected, expected * 0.1f);
  EXPECT_NEAR(moved.y, expected, expected * 0.1f) << "E flies up";
  EXPECT_EQ(joystick().keyMove, Vector2::zero()) << "released keys deflect nothing";
}

TEST_F(CameraControls, KeysOfTheOtherModesDoNothing) {
  PlayIn(kTouch);
  Vector3 start = cameraTransform().position();
  for (Key key : {Key::Left, Key::PageUp, Key::W, Key::Q}) world.input.HoldKey(Next(), key, 20);
  world.Step(22);
  EXPECT_LT(Vector3::Distance(cameraTransform().position(), start), 1e-4f);
}

// ---- Nothing else moves the camera ----

struct ShotCase {
  const char* name;
  int level;
  const char* weapon;
  Mode mode;
  float aim;  // height on the building's front, 0 foot to 1 top
};
const ShotCase kShotCases[] = {
    {"BallOnTheHouseTouch", 1, "Sphere", kTouch, 0.5f},  {"BallOnTheHouseFree", 1, "Sphere", kFree, 0.35f},
    {"RobotOnTheOfficeTouch", 6, "robot", kTouch, 0.25f}, {"RobotOnTheOfficeFree", 6, "robot", kFree, 0.25f},
    {"QuakeUnderTheApartmentsJoystick", 5, "earthquake", kJoystick, 0},
};

class CameraThroughShots : public CameraControls, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(CameraThroughShots, OnlyThePlayersControlsMoveTheCamera) {
  const ShotCase& c = GetParam();
  PlaySession& play = PlayIn(c.mode, c.level, c.weapon);
  // The rig hangs from the scene root and carries no body: nothing physical can move it.
  EXPECT_EQ(rig().midlePoint->transform().parent(), nullptr);
  for (const Ref<GameObject>& part : {rig().midlePoint, rig().cameraRotationHorizontal, rig().cameraRotationVertical,
                                      Ref<GameObject>(session->game().mainCamera)}) {
    EXPECT_TRUE(part->GetComponentsInChildren<Rigidbody>().empty()) << part->name;
    EXPECT_TRUE(part->GetComponentsInChildren<Collider>().empty()) << part->name;
  }
  Vector3 position = cameraTransform().position();
  Quaternion rotation = cameraTransform().rotation();
  if (std::string(c.weapon) == "earthquake")
    ASSERT_TRUE(play.PressDetonation());
  else
    Tap(OnBuilding(play, c.aim));
  world.Simulate(6);
  EXPECT_EQ(play.shots().shotsFired + play.quakesStarted(), 1);
  EXPECT_GT(play.jointsBroken() + std::uint64_t(play.blocksBroken()), 0u) << "the shot struck the building";
  EXPECT_LT(Vector3::Distance(cameraTransform().position(), position), 1e-4f);
  EXPECT_LT(Quaternion::Angle(cameraTransform().rotation(), rotation), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraThroughShots, ::testing::ValuesIn(kShotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Framing ----

class LevelFraming : public CameraControls, public ::testing::WithParamInterface<int> {};

// Every block of every built-in level is on the screen in both home poses as play starts, and
// the pivot stands at the centre of the footprint.
TEST_P(LevelFraming, TheHomePosesShowTheWholeBuilding) {
  int level = GetParam();
  PlaySession& play = PlayIn(kTouch, level);
  ASSERT_TRUE(play.levelInstance());
  BuildingBounds bounds = MeasureChildren(*play.levelInstance());
  Vector3 pivot = rig().midlePoint->transform().position();
  EXPECT_NEAR(pivot.x, (bounds.min.x + bounds.max.x) / 2, 1e-3f);
  EXPECT_NEAR(pivot.z, (bounds.min.z + bounds.max.z) / 2, 1e-3f);
  for (Mode mode : {kTouch, kFree}) {
    ui().ChangeControl(mode);
    Camera* lens = Camera::main();
    ASSERT_TRUE(lens);
    int outside = 0;
    for (Transform* block : play.levelInstance()->transform().children()) {
      Vector3 p = lens->WorldToScreenPoint(block->position());
      outside += !(p.z > 0 && p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720);
    }
    EXPECT_EQ(outside, 0) << "blocks off the screen in " << (mode == kFree ? "free" : "touch") << " mode";
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltInLevels, LevelFraming, ::testing::Range(1, 19));

}  // namespace
}  // namespace rubble
