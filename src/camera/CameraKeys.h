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
// While `keysTaken` answers true (the construction editor is open: it moves the selected block
// with them), the arrow keys and PageUp/PageDown are not the camera's: they hold no camera
// button (one they held is let go, as a release would) and deflect no stick; W/A/S/D, Q/E and
// the right-drag still fly the free camera.
// The references are handles; without one the keys of that mode do nothing.
#include <functional>

#include "camera/CameraController.h"
#include "camera/RotateJoystick.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rubble {

class CameraKeys final : public Component {
 public:
  static constexpr float kRightDragReach = 150;  // pixels
  static constexpr int kButtonKeyCount = 6;      // one key for each camera button

  Ref<CameraController> cameraController;
  Ref<RotateJoystick> rotateJoystick;
  // Set by the composition; empty: the keys are always the camera's.
  std::function<bool()> keysTaken;

  void Update() override;

 private:
  void HoldCameraButtons(CameraController& controller, bool taken);
  void DeflectFreeSticks(RotateJoystick& joystick, bool taken);

  Vector2 rightDragStart_;
  bool buttonKeyHeld_[kButtonKeyCount] = {};  // each camera button's key as it counted last frame
};

}  // namespace rubble
