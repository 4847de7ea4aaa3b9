#pragma once
// The orbit camera of the play scene in the touch and joystick control modes. It sits on the
// main camera at the end of the rig (CameraRig.h: pivot -> horizontal rig -> vertical rig ->
// camera) and moves it in two independent ways:
//   - held camera buttons (RotateLeft ... CameraMinus set a flag, StopMove clears all six):
//     turn the horizontal rig about the pivot, tilt the vertical rig about it, move the camera
//     along its own forward axis; they work whenever the component is enabled;
//   - touch gestures, only while the record's `controlTouch` is set: one finger turns the pivot
//     (yaw and pitch from the drag's start values, pitch held within +-39 degrees), two fingers
//     pinch the camera nearer or farther.
// Every frame (Update) it first measures the tilt and the distance, applies the soft limits that
// bring them back into range (each clears the held flag of the motion that pushed past it), then
// the button motion. The gestures run in LateUpdate, after every frame's updates. All motion uses
// unscaled time, so slow motion does not slow the camera. A disabled component does nothing.
//
// Wiring (who writes what): the composition sets the rig references and the four settings; the
// game-flow controller hands over its settings record in `data` whenever it applies a control
// mode (so a record it reloads is picked up); when `data` is still empty at Start the shared
// current record GameData::data is taken. Rig references are handles: a missing part of the rig
// makes the steps that need it do nothing.
//
// Unlike the bare formulas, two inputs are guarded: a screen size that is not positive when the
// component starts is read again when a drag begins (a drag on an unknown screen size turns
// nothing, never to infinite angles); a previous finger spread under one pixel counts as none
// (the factor keeps its last value instead of growing without bound), and so does a factor that
// comes out NaN (from finger positions that are).
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "records/GameData.h"

namespace rubble {

class CameraController final : public Component {
 public:
  // ---- Settings (authored) ----
  Ref<GameObject> midlePoint;                // the pivot; the drag sets its world rotation
  Ref<GameObject> cameraRotationHorizontal;  // turned about the pivot by left and right
  Ref<GameObject> cameraRotationVertical;    // tilted about the pivot by up, down and the limits
  float speedRotation = 30;  // degrees per second of the turning buttons, and world units per second of the zoom buttons
  float speedZoom = 60;      // world units per second of the pinch at a pinch factor of 1
  float maxCameraZoom = 120;  // largest distance between camera and pivot, world units
  float minCameraZoom = 10;   // smallest distance between camera and pivot, world units

  // The settings record whose `controlTouch` switches the gestures on; read every frame.
  std::shared_ptr<GameData> data;

  // ---- Run-time state (all false or zero until the component works) ----
  bool rotateLeftHeld = false, rotateRightHeld = false, rotateTopHeld = false, rotateBottomHeld = false;
  bool zoomInHeld = false, zoomOutHeld = false;
  bool restartDrag = false;   // the next one-finger move starts a fresh drag where the finger is
  bool restartPinch = false;  // the next pinch frame takes the current fingers as the previous ones
  float touchYaw = 0, touchPitch = 0;          // degrees the drag gives the pivot; kept between drags
  float dragStartYaw = 0, dragStartPitch = 0;  // touchYaw and touchPitch when the drag started
  Touch dragStartTouch, dragCurrentTouch;
  float dragDeltaX = 0, dragDeltaY = 0;        // pixels travelled since the drag started
  float screenWidth = 0, screenHeight = 0;     // pixels, read at Start
  Vector2 firstFingerPosition, secondFingerPosition;
  Vector2 previousFirstFingerPosition, previousSecondFingerPosition;
  float fingerSpread = 0, previousFingerSpread = 0;
  float pinchFactor = 0;     // relative change of the spread; keeps its last value
  float verticalAngle = 0;   // world pitch of the vertical rig (0..360), measured each frame
  float cameraDistance = 0;  // camera to pivot, measured each frame

  // ---- Bound to the six camera buttons: a press sets one flag, the release clears all ----
  void RotateLeft() { rotateLeftHeld = true; }
  void RotateRight() { rotateRightHeld = true; }
  void RotateTop() { rotateTopHeld = true; }
  void RotateBottom() { rotateBottomHeld = true; }
  void CameraPlus() { zoomInHeld = true; }
  void CameraMinus() { zoomOutHeld = true; }
  void StopMove();

  void Start() override;
  void Update() override;      // measurement, limits, button motion
  void LateUpdate() override;  // touch gestures

 private:
  void Measure();
  void ApplyLimits(float dt);
  void ApplyButtons(float dt);
  void OneFingerDrag();
  void Pinch(float dt);
  void SetPivotRotation();
  // Moves the camera along its own forward axis.
  void Zoom(float distance);
  // Turns `rig` about the pivot's position.
  void TurnAboutPivot(GameObject* rig, const Vector3& axis, float degrees);
  bool HasScreenSize();
};

}  // namespace rubble
