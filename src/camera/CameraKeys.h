#pragma once
// Desktop keys and the right mouse button over the camera's touch paths, on the main camera:
//   joystick mode (CameraController on, gestures off): the arrow keys hold the turning buttons
//     (Left/Right turn, Up = RotateTop, Down = RotateBottom) and PageUp/PageDown hold CameraPlus
//     and CameraMinus. A press calls the button's operation; letting any of them go calls
//     StopMove, as releasing an on-screen button does, and presses again those still held.
//   free mode (RotateJoystick on): W/A/S/D or the arrows deflect the move stick, Q/E fly down
//     and up, and a right-drag deflects the rotate stick by the pointer's offset from where the
//     drag began (full deflection at kRightDragReach pixels).
//   touch mode: nothing here; the left drag is the one-finger drag and the wheel the pinch, as
//     the window's touch emulation already gives them.
// The references are handles; without one the keys of that mode do nothing.
#include "camera/CameraController.h"
#include "camera/RotateJoystick.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rubble {

class CameraKeys final : public Component {
 public:
  static constexpr float kRightDragReach = 150;  // pixels

  Ref<CameraController> cameraController;
  Ref<RotateJoystick> rotateJoystick;

  void Update() override;

 private:
  void HoldCameraButtons(CameraController& controller);
  void DeflectFreeSticks(RotateJoystick& joystick);

  Vector2 rightDragStart_;
};

}  // namespace rubble
