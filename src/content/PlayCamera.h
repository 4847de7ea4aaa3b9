#pragma once
// The play camera as authored: the rig around the main camera (CameraRig.h), and on the camera
// the orbit controller (touch and joystick modes), the free-flight joystick camera (free mode)
// and the desktop keys over both, with their on-screen controls in the play screen's
// ControlPanel (CameraControlsPanel.h); everything handed to the game-flow controller.
//
//   PlayCamera camera = BuildPlayCamera(scene, *game.mainCamera, ui);  // after the panels
//
// Both control components start switched off; ApplyControlMode switches on the one of the
// mode, and PrepareCameraForPlay frames each played building.
#include "camera/CameraController.h"
#include "camera/CameraKeys.h"
#include "camera/CameraRig.h"
#include "camera/RotateJoystick.h"
#include "content/CameraControlsPanel.h"
#include "engine/scene/Scene.h"
#include "ui/UiController.h"

namespace rubble {

// The rig itself, with the pose scales framing sets, is the game-flow controller's
// (UiController::cameraRig).
struct PlayCamera {
  Ref<CameraController> controller;
  Ref<RotateJoystick> joystick;
  Ref<CameraKeys> keys;
  CameraControlsPanel panel;
};

PlayCamera BuildPlayCamera(Scene& scene, GameObject& mainCamera, UiController& ui);

}  // namespace rubble
