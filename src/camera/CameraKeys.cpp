#include "camera/CameraKeys.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace rubble {

namespace {

struct ButtonKey {
  Key key;
  void (CameraController::*press)();
};

constexpr ButtonKey kButtonKeys[] = {
    {Key::Left, &CameraController::RotateLeft},   {Key::Right, &CameraController::RotateRight},
    {Key::Up, &CameraController::RotateTop},      {Key::Down, &CameraController::RotateBottom},
    {Key::PageUp, &CameraController::CameraPlus}, {Key::PageDown, &CameraController::CameraMinus},
};

float Axis(Key negative, Key positive) { return float(Input::GetKey(positive)) - float(Input::GetKey(negative)); }

}  // namespace

void CameraKeys::Update() {
  bool orbit = cameraController && cameraController->isActiveAndEnabled();
  if (orbit && cameraController->data && !cameraController->data->controlTouch) HoldCameraButtons(*cameraController);
  if (rotateJoystick) {
    if (rotateJoystick->isActiveAndEnabled()) {
      DeflectFreeSticks(*rotateJoystick);
    } else {
      rotateJoystick->keyMove = rotateJoystick->keyRotate = Vector2::zero();
      rotateJoystick->keyRise = 0;
    }
  }
}

void CameraKeys::HoldCameraButtons(CameraController& controller) {
  bool released = false;
  for (const ButtonKey& button : kButtonKeys) {
    if (Input::GetKeyDown(button.key)) (controller.*button.press)();
    released = released || Input::GetKeyUp(button.key);
  }
  if (!released) return;
  controller.StopMove();
  for (const ButtonKey& button : kButtonKeys)
    if (Input::GetKey(button.key)) (controller.*button.press)();
}

void CameraKeys::DeflectFreeSticks(RotateJoystick& joystick) {
  Vector2 move{Axis(Key::A, Key::D) + Axis(Key::Left, Key::Right), Axis(Key::S, Key::W) + Axis(Key::Down, Key::Up)};
  joystick.keyMove = {std::clamp(move.x, -1.0f, 1.0f), std::clamp(move.y, -1.0f, 1.0f)};
  joystick.keyRise = Axis(Key::Q, Key::E);
  if (Input::GetMouseButtonDown(1)) rightDragStart_ = Input::mousePosition();
  if (Input::GetMouseButton(1)) {
    Vector2 offset = (Input::mousePosition() - rightDragStart_) / kRightDragReach;
    joystick.keyRotate = {std::clamp(offset.x, -1.0f, 1.0f), std::clamp(offset.y, -1.0f, 1.0f)};
  } else {
    joystick.keyRotate = Vector2::zero();
  }
}

}  // namespace rubble
