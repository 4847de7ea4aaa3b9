#include "content/CameraControlsPanel.h"

#include "content/PanelKit.h"

namespace rubble {

using namespace panels;

namespace {

constexpr float kButtonSize = 120;
constexpr float kStickSize = 300;
// In the editor the buttons stand this much higher, above the block picker.
constexpr float kEditorLift = 300;

struct CameraButton {
  const char* name;
  Icon icon;
  Vector2 centre;  // from the screen's bottom-left corner, reference pixels
  void (CameraController::*press)();
};

// A cross of the four turning buttons, the two zoom buttons in a column to its left.
constexpr CameraButton kButtons[] = {
    {"cameraUpBtn", Icon::Up, {375, 335}, &CameraController::RotateTop},
    {"cameraDownBtn", Icon::Down, {375, 95}, &CameraController::RotateBottom},
    {"cameraLeftBtn", Icon::Left, {255, 215}, &CameraController::RotateLeft},
    {"cameraRightBtn", Icon::Right, {495, 215}, &CameraController::RotateRight},
    {"cameraPlusBtn", Icon::Plus, {95, 335}, &CameraController::CameraPlus},
    {"cameraMinusBtn", Icon::Minus, {95, 95}, &CameraController::CameraMinus},
};

Box ButtonBox(Vector2 centre) {
  return {{0, 0}, {kButtonSize, kButtonSize}, {centre.x - kButtonSize / 2, centre.y - kButtonSize / 2}};
}

// The sticks: on the play screen the move stick at the bottom left and the rotate stick on
// the right, held to the screen's middle like the time-scale panel below it, so the two stay
// apart on screens taller than 16:9; side by side on the left, above the block picker, in the
// editor.
constexpr Box kMoveStickPlay{{0, 0}, {kStickSize, kStickSize}, {50, 50}};
constexpr Box kMoveStickEditor{{0, 0}, {kStickSize, kStickSize}, {50, 340}};
constexpr Box kRotateStickPlay{{1, 0.5f}, {kStickSize, kStickSize}, {-50, 240}};
constexpr Box kRotateStickEditor{{0, 0}, {kStickSize, kStickSize}, {390, 340}};

void MakeCameraButton(Scene& scene, GameObject& group, const CameraButton& spec, CameraController& controller,
                      CameraControlsPlacement& placement) {
  const Box play = ButtonBox(spec.centre);
  Button& button = MakeButton(scene, spec.name, group, play, "", spec.icon);
  const Box editor = ButtonBox(spec.centre + Vector2{0, kEditorLift});
  placement.places.push_back({button.GetComponent<RectTransform>(), play, editor});
  Ref<CameraController> target = &controller;
  auto press = spec.press;
  button.onPress.AddListener([target, press] {
    if (target) (target.get()->*press)();
  });
  button.onRelease.AddListener([target] {
    if (target) target->StopMove();
  });
}

VirtualJoystick& MakeStick(Scene& scene, GameObject& group, const char* name, const Box& play, const Box& editor,
                           CameraControlsPlacement& placement) {
  GameObject& area = Area(scene, name, group, play);
  placement.places.push_back({area.GetComponent<RectTransform>(), play, editor});
  auto& stick = area.AddComponent<VirtualJoystick>();
  stick.baseSize = kStickSize;
  return stick;
}

}  // namespace

CameraControlsPanel BuildCameraControlsPanel(Scene& scene, GameObject* controlPanel, CameraController& controller,
                                             RotateJoystick& joystick, std::function<bool()> editorOpen) {
  CameraControlsPanel panel;
  auto& placement = scene.CreateObject("cameraControlsPlacement").AddComponent<CameraControlsPlacement>();
  placement.editorOpen = std::move(editorOpen);
  GameObject& buttons = Group(scene, "JoystickGO", controlPanel);
  for (const CameraButton& spec : kButtons) MakeCameraButton(scene, buttons, spec, controller, placement);
  buttons.SetActive(false);
  GameObject& sticks = Group(scene, "FreeJoystickControlPanel", controlPanel);
  VirtualJoystick& move = MakeStick(scene, sticks, "moveJoystick", kMoveStickPlay, kMoveStickEditor, placement);
  VirtualJoystick& rotate = MakeStick(scene, sticks, "rotateJoystick", kRotateStickPlay, kRotateStickEditor, placement);
  sticks.SetActive(false);
  joystick.variableJoystickMove = &move;
  joystick.variableJoystickRotate = &rotate;
  panel.JoystickGO = &buttons;
  panel.FreeJoystickControlPanel = &sticks;
  panel.moveJoystick = &move;
  panel.rotateJoystick = &rotate;
  panel.placement = &placement;
  return panel;
}

}  // namespace rubble
