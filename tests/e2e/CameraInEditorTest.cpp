// The play camera in the construction editor, as a player meets it: the editor's keys are the
// editor's, its view and the room for the camera's on-screen controls are its own, and the free
// camera's tilt and the framing of a played building stay in play. Also the room for those
// controls beside the play screen's and the replay's panels at window sizes from small to tall.
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "buildings/ConstructionEditor.h"
#include "camera/RotateJoystick.h"
#include "e2e/GameFixture.h"
#include "engine/app/KeyRouter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VirtualJoystick.h"
#include "engine/ui/Widget.h"

namespace rubble {
namespace {

enum Mode { kFree = 0, kTouch = 1, kJoystick = 2 };
const char* const kModeButtons[] = {"controlBtnFree", "controlBtnTocuh", "controlBtnJoystick"};

float AngleGap(float a, float b) { return std::fmod(a - b + 540.0f, 360.0f) - 180.0f; }

class CameraInEditorTest : public test::GameFixture {
 protected:
  void Press(const std::string& name, int times = 1) { GameFixture::Press(name, times, 2); }
  int Next() const { return Time::frameCount() + 1; }
  Transform& camera() { return session->game().mainCamera->transform(); }
  RotateJoystick& freeCamera() { return *session->camera().joystick; }

  void ChooseMode(Mode mode) {
    Press("optionBtn");
    Press(kModeButtons[mode]);
    Press("closeOptionsPanelBtn");
  }
  void OpenEditor() {
    Press("startConstructionBtn");
    Press("CreateNewConstructionBtn");
    ASSERT_EQ(ui().CurrentScreen(), "editor");
  }
  // Level `level` (from 1) chosen on the level panel, then played.
  void PlayLevel(int level) {
    Press("startBtn");
    for (int i = 1; i < level; ++i) Press("selectRightLvlBtn");
    Press("startlvlPanelBtn");
    ASSERT_EQ(ui().CurrentScreen(), "play");
  }
  void PlayLevelOne() { PlayLevel(1); }
  // Back to the menu (from the editor the building is generated and saved first).
  void LeaveToMenu() {
    ASSERT_TRUE(ui().Back());
    for (int frame = 0; frame < 600 && ui().CurrentScreen() != "menu"; ++frame) world->Step(1);
    ASSERT_EQ(ui().CurrentScreen(), "menu");
  }
  // A desktop key as the window gives it: held from the next frame for `frames` frames, and
  // pressed once through the game's key path.
  void HoldWindowKey(Key key, const char* name, int frames) {
    world->input.HoldKey(Next(), key, frames);
    world->Step(1);
    session->HandleKey(KeyPress{name, false, false, false});
    world->Step(frames + 1);
  }
  // The free camera's rotate stick pushed up, with a finger on it, for `frames` frames.
  void TiltFreeCamera(int frames) {
    VirtualJoystick& stick = *session->camera().panel.rotateJoystick;
    PointerEvent press;
    press.position = stick.ScreenRect().center() + Vector2{0, 1} * stick.BaseRadius();
    stick.OnPointerDown(press);
    int first = Next();
    world->input.AddTouch(first, 7, press.position, TouchPhase::Began);
    for (int i = 1; i < frames; ++i) world->input.AddTouch(first + i, 7, press.position, TouchPhase::Stationary);
    world->Step(frames);
    stick.OnPointerUp(press, true);
    world->Step(1);
  }
};

// ---- Keys ----

struct EditorKeyCase {
  const char* name;
  Mode mode;
  Key key;
  const char* keyName;
};
const EditorKeyCase kEditorKeyCases[] = {
    {"JoystickLeft", kJoystick, Key::Left, "Left"},
    {"JoystickPageUp", kJoystick, Key::PageUp, "PageUp"},
    {"FreeUp", kFree, Key::Up, "Up"},
};

class EditorKeys : public CameraInEditorTest, public ::testing::WithParamInterface<EditorKeyCase> {};

TEST_P(EditorKeys, MoveTheSelectedBlockAndLeaveTheCameraAlone) {
  const EditorKeyCase& c = GetParam();
  ChooseMode(c.mode);
  OpenEditor();
  GameFixture::Tap({640, 250}, 4);
  ConstructionEditor& editor = *ui().constructionEditor;
  ASSERT_FALSE(editor.blockConstrTriggerList.empty());
  Transform& block = editor.blockConstrTriggerList.back()->transform();
  const Vector3 blockAt = block.position(), cameraAt = camera().position();
  const Quaternion cameraTurn = camera().rotation();
  HoldWindowKey(c.key, c.keyName, 30);
  EXPECT_GT(Vector3::Distance(block.position(), blockAt), 1e-3f) << "the editor moved the block";
  EXPECT_LT(Vector3::Distance(camera().position(), cameraAt), 1e-4f) << "the camera moved too";
  EXPECT_LT(Quaternion::Angle(camera().rotation(), cameraTurn), 1e-3f) << "the camera turned too";
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorKeys, ::testing::ValuesIn(kEditorKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraInEditorTest, OutOfTheEditorTheArrowsTurnTheCameraAgain) {
  ChooseMode(kJoystick);
  OpenEditor();
  LeaveToMenu();
  PlayLevelOne();
  const Quaternion turn = ui().cameraRig.cameraRotationHorizontal->transform().rotation();
  HoldWindowKey(Key::Left, "Left", 30);
  EXPECT_GT(Quaternion::Angle(ui().cameraRig.cameraRotationHorizontal->transform().rotation(), turn), 5.0f);
}

// ---- The free camera's tilt ----

// The tilt the rotate stick gave the free camera is gone when the next play or editor starts:
// with a key of the free camera held (it counts as a finger), the view stays level.
TEST_F(CameraInEditorTest, TheFreeTiltOfOnePlaceDoesNotCarryIntoTheNext) {
  ChooseMode(kFree);
  for (bool intoEditor : {true, false}) {
    SCOPED_TRACE(intoEditor ? "play, then the editor" : "the editor, then play");
    if (intoEditor) PlayLevelOne(); else OpenEditor();
    TiltFreeCamera(20);
    ASSERT_GT(freeCamera().rotationAngel, 10.0f);
    LeaveToMenu();
    if (intoEditor) OpenEditor(); else PlayLevelOne();
    EXPECT_EQ(freeCamera().rotationAngel, 0.0f);
    world->input.HoldKey(Next(), Key::Q, 10);
    world->Step(11);
    EXPECT_NEAR(AngleGap(camera().localEulerAngles().x, 0), 0, 0.01f) << "the view tilts as it did before";
    LeaveToMenu();
  }
}

// ---- The editor's view ----

class EditorView : public CameraInEditorTest, public ::testing::WithParamInterface<Mode> {};

// The editor opens on one view, whatever building was framed for play before it.
TEST_P(EditorView, IsTheSameAfterPlayingTheSkyscraper) {
  ChooseMode(GetParam());
  OpenEditor();
  const Vector3 position = camera().position();
  const Quaternion rotation = camera().rotation();
  const float nearest = session->camera().controller->minCameraZoom;
  LeaveToMenu();
  PlayLevel(9);
  ASSERT_EQ(session->levels()[8].BlocksCount, 1008) << "level 9 is the skyscraper";
  ASSERT_GT(Vector3::Distance(camera().position(), position), 50.0f) << "play frames the skyscraper from farther off";
  LeaveToMenu();
  OpenEditor();
  EXPECT_LT(Vector3::Distance(camera().position(), position), 1e-3f);
  EXPECT_LT(Quaternion::Angle(camera().rotation(), rotation), 1e-3f);
  EXPECT_FLOAT_EQ(session->camera().controller->minCameraZoom, nearest);
}

INSTANTIATE_TEST_SUITE_P(Modes, EditorView, ::testing::Values(kTouch, kFree),
                         [](const auto& info) { return std::string(info.param == kFree ? "Free" : "Touch"); });

// ---- Room for the camera's controls ----

// The shown widgets that a control (button, stick or slider) of `controls` overlaps, other
// than its own parts and the panels it stands on.
std::vector<std::string> CoveredBy(Scene& scene, const GameObject& controls) {
  std::vector<std::string> overlaps;
  auto within = [&controls](const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
      if (&t->gameObject() == &controls) return true;
    return false;
  };
  std::vector<Widget*> all = scene.FindObjectsOfType<Widget>();
  for (Widget* mine : all) {
    if (!mine->IsShown() || !within(mine->gameObject())) continue;
    if (!dynamic_cast<Button*>(mine) && !dynamic_cast<VirtualJoystick*>(mine) && !dynamic_cast<Slider*>(mine))
      continue;
    const UiRect a = mine->ScreenRect();
    for (Widget* other : all) {
      if (!other->IsShown() || within(other->gameObject())) continue;
      bool ancestor = false;
      for (const Transform* t = mine->transform().parent(); t; t = t->parent()) ancestor |= t == &other->transform();
      if (ancestor) continue;
      const UiRect b = other->ScreenRect();
      if (a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax())
        overlaps.push_back(mine->gameObject().name + " under " + other->gameObject().name);
    }
  }
  return overlaps;
}

struct RoomCase {
  const char* name;
  Mode mode;
  bool editor;       // else play
  bool editorFirst;  // play after a visit to the editor
};
const RoomCase kRoomCases[] = {
    {"JoystickInPlay", kJoystick, false, false},
    {"JoystickInTheEditor", kJoystick, true, false},
    {"JoystickInPlayAfterTheEditor", kJoystick, false, true},
    {"FreeInPlay", kFree, false, false},
    {"FreeInTheEditor", kFree, true, false},
    {"FreeInPlayAfterTheEditor", kFree, false, true},
};

class ControlsRoom : public CameraInEditorTest, public ::testing::WithParamInterface<RoomCase> {};

// The camera's on-screen controls of the mode are clear of every other shown widget, in play
// (before and after the editor) and in the editor with a block selected (its transform panel
// open).
TEST_P(ControlsRoom, TheModesControlsAreClearOfThePanels) {
  const RoomCase& c = GetParam();
  ChooseMode(c.mode);
  if (c.editor) {
    OpenEditor();
    GameFixture::Tap({640, 250}, 4);
    ASSERT_TRUE(ui().transformControlPanel->activeInHierarchy());
  } else {
    if (c.editorFirst) {
      OpenEditor();
      LeaveToMenu();
    }
    PlayLevelOne();
  }
  const GameObject& controls = c.mode == kFree ? *ui().FreeJoystickControlPanel : *ui().JoystickGO;
  ASSERT_TRUE(controls.activeInHierarchy());
  for (const std::string& overlap : CoveredBy(world->scene, controls)) ADD_FAILURE() << overlap;
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlsRoom, ::testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Room on the play screen and in the replay, at window sizes ----

struct SizeCase {
  const char* name;
  int width, height;
};
const SizeCase kSizes[] = {
    {"Wide1280x720", 1280, 720}, {"Square1024x768", 1024, 768}, {"Small800x600", 800, 600}, {"Tall720x1280", 720, 1280}};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
const Mode kModes[] = {kFree, kTouch, kJoystick};

class PlayScreenRoom : public CameraInEditorTest,
                       public ::testing::WithParamInterface<std::tuple<SizeCase, Mode>> {
 protected:
  void TearDown() override { Screen::SetSize(1280, 720); }
  // Every overlap of the camera's controls (of the modes that have them) and of the replay
  // panel's controls, when it is shown, with the other shown widgets.
  void ExpectRoom(const char* where) {
    SCOPED_TRACE(where);
    const Mode mode = std::get<1>(GetParam());
    std::vector<const GameObject*> groups;
    if (mode == kFree) groups.push_back(ui().FreeJoystickControlPanel.get());
    if (mode == kJoystick) groups.push_back(ui().JoystickGO.get());
    if (ui().replayPanel->activeInHierarchy()) groups.push_back(ui().replayPanel.get());
    for (const GameObject* group : groups) {
      ASSERT_TRUE(group->activeInHierarchy()) << group->name;
      for (const std::string& overlap : CoveredBy(world->scene, *group)) ADD_FAILURE() << overlap;
    }
    const float width = float(Screen::width()), height = float(Screen::height());
    for (Widget* widget : world->scene.FindObjectsOfType<Widget>()) {
      if (!widget->IsShown() || !dynamic_cast<Button*>(widget)) continue;
      const UiRect r = widget->ScreenRect();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= width && r.yMax() <= height)
          << widget->gameObject().name << " reaches off the screen";
    }
  }
};

// At every size the camera's controls stay clear of the play screen's widgets, and while a
// replay plays (the camera's controls still shown, to look around) its panel stays clear of
// them too.
TEST_P(PlayScreenRoom, TheControlsAndTheReplayPanelAreClearOfEachOther) {
  const auto& [size, mode] = GetParam();
  ChooseMode(mode);
  Screen::SetSize(size.width, size.height);
  PlayLevelOne();
  world->Step(60);
  ExpectRoom("play");
  Press("replayBtn");
  ASSERT_TRUE(ui().Replaying());
  ExpectRoom("replay");
}

INSTANTIATE_TEST_SUITE_P(SizesAndModes, PlayScreenRoom, ::testing::Combine(::testing::ValuesIn(kSizes), ::testing::ValuesIn(kModes)),
                         [](const auto& info) {
                           const Mode mode = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) +
                                  (mode == kFree ? "Free" : mode == kTouch ? "Touch" : "Joystick");
                         });

}  // namespace
}  // namespace rubble
