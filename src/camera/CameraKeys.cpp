#include "camera/CameraKeys.h"

#include <algorithm>
#include <iterator>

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

static_assert(std::size(kButtonKeys) == CameraKeys::kButtonKeyCount);

float Axis(Key negative, Key positive) { return float(Input::GetKey(positive)) - float(Input::GetKey(negative)); }

}  // namespace

void CameraKeys::Update() {
  const bool taken = keysTaken && keysTaken();
  bool orbit = cameraController && cameraController->isActiveAndEnabled();
  if (orbit && cameraController->data && !cameraController->data->controlTouch)
    HoldCameraButtons(*cameraController, taken);
  if (rotateJoystick) {
    if (rotateJoystick->isActiveAndEnabled()) {
      DeflectFreeSticks(*rotateJoystick, taken);
    } else {
      rotateJoystick->keyMove = rotateJoystick->keyRotate = Vector2::zero();
      rotateJoystick->keyRise = 0;
    }
  }
}

void CameraKeys::HoldCameraButtons(CameraController& controller, bool taken) {
  // Edges of what counts as held, not of the raw keys: a key the editor takes in the middle of
  // a hold lets its button go, as releasing the on-screen button would.
  bool released = false;
  for (size_t i = 0; i < std::size(kButtonKeys); ++i) {
    const bool held = !taken && Input::GetKey(kButtonKeys[i].key);
    if (held && !buttonKeyHeld_[i]) (controller.*kButtonKeys[i].press)();
    released = released || (!held && buttonKeyHeld_[i]);
    buttonKeyHeld_[i] = held;
  }
  if (!released) return;
  controller.StopMove();
  for (size_t i = 0; i < std::size(kButtonKeys); ++i)
    if (buttonKeyHeld_[i]) (controller.*kButtonKeys[i].press)();
}

void CameraKeys::DeflectFreeSticks(RotateJoystick& joystick, bool taken) {
  Vector2 move{Axis(Key::A, Key::D), Axis(Key::S, Key::W)};
  if (!taken) move = move + Vector2{Axis(Key::Left, Key::Right), Axis(Key::Down, Key::Up)};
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
