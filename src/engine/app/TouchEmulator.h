#pragma once
// Turns the window's pointer events into touches, one InputFrame per frame (an InputSource).
//   - Real fingers (touch screens) are touches as they are.
//   - The left mouse button is finger 0: began on press, moved or stationary while held,
//     ended on release. A click shorter than a frame still shows a began frame, then an ended
//     frame.
//   - Dragging with the right button is a two-finger pinch around the press point: fingers
//     kPinchSpread pixels apart side by side, moving apart as the mouse goes up (zoom in) and
//     together as it goes down.
//   - The wheel makes the same pinch: each step away from the user spreads the fingers by
//     kWheelStep (towards the user: closes them), played out over the next frames at most 5 %
//     a frame; the fingers lift a few frames after the last step.
// Mouse emulation stays out of the way while real fingers are down. Finger ids are the lowest
// free numbers from 0; touches are listed by finger id.
// Positions are screen pixels (origin bottom-left, y up); the window layer converts.
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"

namespace rubble {

class TouchEmulator final : public InputSource {
 public:
  static constexpr float kPinchSpread = 200;
  static constexpr float kWheelStep = 1.15f;
  static constexpr int kWheelIdleFrames = 6;

  // Buttons as Input::GetMouseButton numbers them: 0 left, 1 right, 2 middle.
  void MouseButton(int button, bool down, Vector2 position);
  void MouseMove(Vector2 position);
  // Positive steps: wheel turned away from the user.
  void MouseWheel(float steps, Vector2 position);
  void FingerDown(std::int64_t id, Vector2 position);
  void FingerMove(std::int64_t id, Vector2 position);
  void FingerUp(std::int64_t id, Vector2 position);
  // Every touch ends as canceled and every key is let go (the window lost focus).
  void CancelAll();
  // A key of Input's list pressed or let go; reported as held from the next Poll.
  void KeyState(Key key, bool down);

  InputFrame Poll() override;

  int activeContacts() const { return int(contacts_.size()); }

 private:
  enum class Kind { Finger, Mouse, RightPinch, WheelPinch };
  struct Contact {
    Kind kind;
    std::int64_t id;
    int fingerId;
    Vector2 position;
    Vector2 reported;
    bool began = false;  // the Began phase has been reported
    bool up = false;
    bool canceled = false;
    bool done = false;  // its last phase has been reported
  };

  Contact* Find(Kind kind, std::int64_t id);
  bool Has(Kind kind) const;
  bool HasLive(Kind kind) const;
  void Add(Kind kind, std::int64_t id, Vector2 position);
  void Lift(Kind kind);
  int FreeFingerId() const;
  void PlacePinch(Kind kind, Vector2 centre, float spread);
  void AdvanceWheel();

  std::vector<Contact> contacts_;
  bool buttons_[3] = {false, false, false};
  bool keys_[int(Key::Count)] = {};
  Vector2 mouse_;
  float scroll_ = 0;
  Vector2 pinchAnchor_;
  Vector2 wheelCentre_;
  float wheelSpread_ = kPinchSpread;
  float wheelTarget_ = kPinchSpread;
  int wheelIdle_ = 0;
};

}  // namespace rubble
