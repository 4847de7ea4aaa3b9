#include "camera/CameraController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace rubble {

namespace {
constexpr float kLimitTurnSpeed = 2;    // degrees per second the tilt limits turn the rig back
constexpr float kLimitZoomSpeed = 4;    // world units per second the distance limits move the camera
constexpr float kDragPitchLimit = 39;   // degrees either way
constexpr float kNearLevelDistance = 100;  // below level, RotateBottom works only nearer than this
// A previous spread under a pixel counts as none: fingers landing on one point would otherwise
// give a factor in the millions and throw the camera far through the pivot in one frame.
constexpr float kMinPinchSpread = 1;
}  // namespace

void CameraController::StopMove() {
  rotateLeftHeld = rotateRightHeld = rotateTopHeld = rotateBottomHeld = false;
  zoomInHeld = zoomOutHeld = false;
}

void CameraController::Start() {
  screenWidth = float(Screen::width());
  screenHeight = float(Screen::height());
  if (!data) data = GameData::data;
}

void CameraController::Update() {
  float dt = Time::unscaledDeltaTime();
  Measure();
  ApplyLimits(dt);
  ApplyButtons(dt);
}

void CameraController::Measure() {
  if (cameraRotationVertical) verticalAngle = cameraRotationVertical->transform().eulerAngles().x;
  if (midlePoint) cameraDistance = Vector3::Distance(midlePoint->transform().position(), transform().position());
}

void CameraController::TurnAboutPivot(GameObject* rig, const Vector3& axis, float degrees) {
  if (rig && midlePoint) rig->transform().RotateAround(midlePoint->transform().position(), axis, degrees);
}

void CameraController::Zoom(float distance) { transform().Translate(Vector3::forward() * distance, Space::Self); }

void CameraController::ApplyLimits(float dt) {
  Vector3 right = transform().right();
  if (verticalAngle > 88 && verticalAngle < 200) {
    TurnAboutPivot(cameraRotationVertical.get(), -right, kLimitTurnSpeed * dt);
    rotateTopHeld = false;
  }
  if (verticalAngle > 300 && verticalAngle <= 358.5f) {
    TurnAboutPivot(cameraRotationVertical.get(), right, kLimitTurnSpeed * dt);
    rotateBottomHeld = false;
  }
  if (cameraDistance < minCameraZoom) {
    Zoom(-kLimitZoomSpeed * dt);
    zoomInHeld = false;
  }
  if (cameraDistance > maxCameraZoom) {
    Zoom(kLimitZoomSpeed * dt);
    zoomOutHeld = false;
  }
}

void CameraController::ApplyButtons(float dt) {
  if (zoomInHeld) Zoom(speedRotation * dt);
  if (zoomOutHeld) Zoom(-speedRotation * dt);
  if (rotateLeftHeld) TurnAboutPivot(cameraRotationHorizontal.get(), Vector3::up(), speedRotation * dt);
  if (rotateRightHeld) TurnAboutPivot(cameraRotationHorizontal.get(), Vector3::down(), speedRotation * dt);
  // Both tilts read the camera's axes after the turns above, as each turn moves the camera.
  if (rotateTopHeld && ((verticalAngle >= 0 && verticalAngle <= 88) || (verticalAngle >= 340 && verticalAngle <= 360)))
    TurnAboutPivot(cameraRotationVertical.get(), transform().right(), speedRotation * dt);
  if (rotateBottomHeld &&
      (verticalAngle <= 88 || (verticalAngle > 358 && cameraDistance < kNearLevelDistance)))
    TurnAboutPivot(cameraRotationVertical.get(), -transform().right(), speedRotation * dt);
}

void CameraController::LateUpdate() {
  if (EventSystem::currentSelectedGameObject() || !data || !data->controlTouch) return;
  if (Input::touchCount() == 1) OneFingerDrag();
  if (Input::touchCount() == 2) Pinch(Time::unscaledDeltaTime());
}

bool CameraController::HasScreenSize() {
  if (screenWidth >= 1 && screenHeight >= 1) return true;
  screenWidth = float(Screen::width());
  screenHeight = float(Screen::height());
  if (screenWidth >= 1 && screenHeight >= 1) return true;
  Log::Warning("camera: the screen has no size yet; the drag does not turn the view");
  return false;
}

void CameraController::SetPivotRotation() {
  if (midlePoint) midlePoint->transform().SetRotation(Quaternion::Euler(touchPitch, touchYaw, 0));
}

void CameraController::OneFingerDrag() {
  Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    dragStartTouch = touch;
    dragStartYaw = touchYaw;
    dragStartPitch = touchPitch;
  }
  if (touch.phase != TouchPhase::Moved) return;
  if (restartDrag) {
    dragCurrentTouch = dragStartTouch = touch;
    restartDrag = false;
    dragStartYaw = touchYaw;
    dragStartPitch = touchPitch;
    dragDeltaX = dragDeltaY = 0;
  } else {
    dragCurrentTouch = touch;
    dragDeltaX = dragCurrentTouch.position.x - dragStartTouch.position.x;
    dragDeltaY = dragCurrentTouch.position.y - dragStartTouch.position.y;
  }
  if (!HasScreenSize()) return;
  touchYaw = dragStartYaw + dragDeltaX * 360 / screenWidth;
  touchPitch = dragStartPitch + dragDeltaY * -90 / screenHeight;
  SetPivotRotation();
  if (touchPitch < -kDragPitchLimit) {
    touchPitch = -kDragPitchLimit;
    SetPivotRotation();
  }
  if (touchPitch > kDragPitchLimit) {
    touchPitch = kDragPitchLimit;
    SetPivotRotation();
  }
  if (touchYaw > 360)
    touchYaw -= 360;
  else if (touchYaw < -360)
    touchYaw += 360;
}

void CameraController::Pinch(float dt) {
  Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
  firstFingerPosition = first.position;
  secondFingerPosition = second.position;
  if (first.phase == TouchPhase::Ended || second.phase == TouchPhase::Ended) {
    restartDrag = restartPinch = true;
    return;
  }
  if (restartPinch) {
    previousFirstFingerPosition = firstFingerPosition;
    previousSecondFingerPosition = secondFingerPosition;
    restartPinch = false;
  }
  if (midlePoint) cameraDistance = Vector3::Distance(midlePoint->transform().position(), transform().position());
  fingerSpread = Vector2::Distance(firstFingerPosition, secondFingerPosition);
  previousFingerSpread = Vector2::Distance(previousFirstFingerPosition, previousSecondFingerPosition);
  if (previousFingerSpread >= kMinPinchSpread) {
    float factor = std::fabs(100 * fingerSpread / previousFingerSpread - 100) / 100;
    if (std::isfinite(factor)) pinchFactor = factor;
  }
  if (fingerSpread > previousFingerSpread && cameraDistance > minCameraZoom && pinchFactor > 0)
    Zoom(speedZoom * pinchFactor * dt);
  if (fingerSpread < previousFingerSpread && cameraDistance < maxCameraZoom && pinchFactor > 0)
    Zoom(-speedZoom * pinchFactor * dt);
  previousFirstFingerPosition = firstFingerPosition;
  previousSecondFingerPosition = secondFingerPosition;
}

}  // namespace rubble
