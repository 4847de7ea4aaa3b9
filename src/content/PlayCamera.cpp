#include "content/PlayCamera.h"

namespace rubble {

namespace {
constexpr float kFreeTurnStep = 1.5f;  // degrees per frame at full deflection of the rotate stick
}  // namespace

PlayCamera BuildPlayCamera(Scene& scene, GameObject& mainCamera, UiController& ui) {
  PlayCamera camera;
  ui.cameraRig = BuildCameraRig(scene, mainCamera);
  auto& controller = mainCamera.AddComponent<CameraController>();
  controller.midlePoint = ui.cameraRig.midlePoint;
  controller.cameraRotationHorizontal = ui.cameraRig.cameraRotationHorizontal;
  controller.cameraRotationVertical = ui.cameraRig.cameraRotationVertical;
  controller.data = ui.data;
  controller.SetEnabled(false);
  auto& joystick = mainCamera.AddComponent<RotateJoystick>();
  joystick.speedRotation = kFreeTurnStep;
  joystick.SetEnabled(false);
  auto& keys = mainCamera.AddComponent<CameraKeys>();
  keys.cameraController = &controller;
  keys.rotateJoystick = &joystick;
  auto editorOpen = [flow = Ref<UiController>(&ui)] { return flow && flow->EditorHasKeys(); };
  keys.keysTaken = editorOpen;
  camera.controller = &controller;
  camera.joystick = &joystick;
  camera.keys = &keys;
  camera.panel = BuildCameraControlsPanel(scene, ui.ControlPanel.get(), controller, joystick, editorOpen);

  ui.cameraControllerScript = &controller;
  ui.rotateJoystickScript = &joystick;
  ui.JoystickGO = camera.panel.JoystickGO;
  ui.FreeJoystickControlPanel = camera.panel.FreeJoystickControlPanel;
  return camera;
}

}  // namespace rubble
