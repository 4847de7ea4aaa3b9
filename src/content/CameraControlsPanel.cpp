#include "content/CameraControlsPanel.h"

#include "content/PanelKit.h"

namespace rubble {

using namespace panels;

namespace {

constexpr float kButtonSize = 120;
constexpr float kStickSize = 300;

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

void MakeCameraButton(Scene& scene, GameObject& group, const CameraButton& spec, CameraController& controller) {
  Vector2 corner{spec.centre.x - kButtonSize / 2, spec.centre.y - kButtonSize / 2};
  Button& button = MakeButton(scene, spec.name, group, {{0, 0}, {kButtonSize, kButtonSize}, corner}, "", spec.icon);
  Ref<CameraController> target = &controller;
  auto press = spec.press;
  button.onPress.AddListener([target, press] {
    if (target) (target.get()->*press)();
  });
  button.onRelease.AddListener([target] {
    if (target) target->StopMove();
  });
}

VirtualJoystick& MakeStick(Scene& scene, GameObject& group, const char* name, const Box& box) {
  GameObject& area = Area(scene, name, group, box);
  auto& stick = area.AddComponent<VirtualJoystick>();
  stick.baseSize = kStickSize;
  return stick;
}

}  // namespace

CameraControlsPanel BuildCameraControlsPanel(Scene& scene, GameObject* controlPanel, CameraController& controller,
                                             RotateJoystick& joystick) {
  CameraControlsPanel panel;
  GameObject& buttons = Group(scene, "JoystickGO", controlPanel);
  for (const CameraButton& spec : kButtons) MakeCameraButton(scene, buttons, spec, controller);
  buttons.SetActive(false);
  GameObject& sticks = Group(scene, "FreeJoystickControlPanel", controlPanel);
  VirtualJoystick& move = MakeStick(scene, sticks, "moveJoystick", {{0, 0}, {kStickSize, kStickSize}, {50, 50}});
  VirtualJoystick& rotate = MakeStick(scene, sticks, "rotateJoystick", {{1, 0}, {kStickSize, kStickSize}, {-50, 630}});
  sticks.SetActive(false);
  joystick.variableJoystickMove = &move;
  joystick.variableJoystickRotate = &rotate;
  panel.JoystickGO = &buttons;
  panel.FreeJoystickControlPanel = &sticks;
  panel.moveJoystick = &move;
  panel.rotateJoystick = &rotate;
  return panel;
}

}  // namespace rubble
