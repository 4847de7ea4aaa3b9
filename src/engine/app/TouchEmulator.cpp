#include "engine/app/TouchEmulator.h"

#include <algorithm>
#include <cmath>

namespace rubble {
namespace {
constexpr float kMinSpread = 20;
constexpr float kMaxSpread = 4000;
}  // namespace

TouchEmulator::Contact* TouchEmulator::Find(Kind kind, std::int64_t id) {
  for (Contact& c : contacts_)
    if (c.kind == kind && c.id == id && !c.up) return &c;
  return nullptr;
}

bool TouchEmulator::Has(Kind kind) const {
  return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.kind == kind; });
}

bool TouchEmulator::HasLive(Kind kind) const {
  return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.kind == kind && !c.up; });
}

int TouchEmulator::FreeFingerId() const {
  for (int id = 0;; ++id)
    if (std::none_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) { return c.fingerId == id; }))
      return id;
}

void TouchEmulator::Add(Kind kind, std::int64_t id, Vector2 position) {
  Contact c{kind, id, FreeFingerId(), position, position};
  contacts_.push_back(c);
}

void TouchEmulator::Lift(Kind kind) {
  for (Contact& c : contacts_)
    if (c.kind == kind) c.up = true;
}

void TouchEmulator::PlacePinch(Kind kind, Vector2 centre, float spread) {
  int side = 0;
  for (Contact& c : contacts_)
    if (c.kind == kind && !c.up) c.position = centre + Vector2{(side++ == 0 ? -0.5f : 0.5f) * spread, 0};
}

void TouchEmulator::MouseButton(int button, bool down, Vector2 position) {
  if (button < 0 || button > 2) return;
  buttons_[button] = down;
  mouse_ = position;
  bool fingers = HasLive(Kind::Finger);
  if (button == 0) {
    if (down && !fingers && !Has(Kind::Mouse) && !Has(Kind::RightPinch)) {
      Add(Kind::Mouse, 0, position);
    } else if (!down) {
      if (Contact* c = Find(Kind::Mouse, 0)) {
        c->position = position;
        c->up = true;
      }
    }
  } else if (button == 1) {
    if (down && !fingers && !Has(Kind::Mouse) && !Has(Kind::RightPinch) && !Has(Kind::WheelPinch)) {
      pinchAnchor_ = position;
      Add(Kind::RightPinch, 0, position);
      Add(Kind::RightPinch, 1, position);
      PlacePinch(Kind::RightPinch, position, kPinchSpread);
    } else if (!down) {
      Lift(Kind::RightPinch);
    }
  }
}

void TouchEmulator::MouseMove(Vector2 position) {
  mouse_ = position;
  if (Contact* c = Find(Kind::Mouse, 0)) c->position = position;
  if (HasLive(Kind::RightPinch)) {
    float spread = std::clamp(kPinchSpread + 2 * (position.y - pinchAnchor_.y), kMinSpread, kMaxSpread);
    PlacePinch(Kind::RightPinch, pinchAnchor_, spread);
  }
}

void TouchEmulator::MouseWheel(float steps, Vector2 position) {
  scroll_ += steps;
  mouse_ = position;
  if (steps == 0 || HasLive(Kind::Finger) || Has(Kind::Mouse) || Has(Kind::RightPinch)) return;
  if (!HasLive(Kind::WheelPinch)) {
    if (Has(Kind::WheelPinch)) return;  // the previous gesture is still lifting
    wheelCentre_ = position;
    wheelSpread_ = wheelTarget_ = kPinchSpread;
    Add(Kind::WheelPinch, 0, position);
    Add(Kind::WheelPinch, 1, position);
    PlacePinch(Kind::WheelPinch, position, kPinchSpread);
  }
  wheelTarget_ = std::clamp(wheelTarget_ * std::pow(kWheelStep, steps), kMinSpread, kMaxSpread);
  wheelIdle_ = 0;
}

void TouchEmulator::AdvanceWheel() {
  if (!HasLive(Kind::WheelPinch)) return;
  bool began = std::all_of(contacts_.begin(), contacts_.end(),
                           [](const Contact& c) { return c.kind != Kind::WheelPinch || c.began; });
  if (!began) return;  // the fingers first show where they landed
  if (std::fabs(wheelTarget_ - wheelSpread_) > 0.01f) {
    float factor = std::clamp(wheelTarget_ / wheelSpread_, 0.95f, 1.05f);
    wheelSpread_ *= factor;
    if ((factor > 1 && wheelSpread_ > wheelTarget_) || (factor < 1 && wheelSpread_ < wheelTarget_))
      wheelSpread_ = wheelTarget_;
    PlacePinch(Kind::WheelPinch, wheelCentre_, wheelSpread_);
  } else if (++wheelIdle_ > kWheelIdleFrames) {
    Lift(Kind::WheelPinch);
  }
}

void TouchEmulator::FingerDown(std::int64_t id, Vector2 position) {
  // A real finger ends any emulated gesture.
  Lift(Kind::Mouse);
  Lift(Kind::RightPinch);
  Lift(Kind::WheelPinch);
  if (!Find(Kind::Finger, id)) Add(Kind::Finger, id, position);
}

void TouchEmulator::FingerMove(std::int64_t id, Vector2 position) {
  if (Contact* c = Find(Kind::Finger, id)) c->position = position;
}

void TouchEmulator::FingerUp(std::int64_t id, Vector2 position) {
  if (Contact* c = Find(Kind::Finger, id)) {
    c->position = position;
    c->up = true;
  }
}

void TouchEmulator::CancelAll() {
  for (Contact& c : contacts_) {
    c.up = true;
    c.canceled = true;
  }
  buttons_[0] = buttons_[1] = buttons_[2] = false;
  std::fill(std::begin(keys_), std::end(keys_), false);
}

void TouchEmulator::KeyState(Key key, bool down) {
  if (key < Key::Count) keys_[int(key)] = down;
}

InputFrame TouchEmulator::Poll() {
  AdvanceWheel();
  InputFrame frame;
  std::sort(contacts_.begin(), contacts_.end(), [](const Contact& a, const Contact& b) { return a.fingerId < b.fingerId; });
  for (Contact& c : contacts_) {
    Touch t;
    t.fingerId = c.fingerId;
    t.position = c.position;
    if (!c.began) {
      if (c.canceled) {
        c.done = true;  // never seen: nothing to cancel
        continue;
      }
      t.phase = TouchPhase::Began;
      c.began = true;
    } else if (c.up) {
      t.phase = c.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      c.done = true;
    } else {
      t.phase = c.position == c.reported ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    c.reported = c.position;
    frame.touches.push_back(t);
  }
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.done; }),
                  contacts_.end());
  for (int i = 0; i < 3; ++i) frame.mouseButtons[i] = buttons_[i];
  std::copy(std::begin(keys_), std::end(keys_), std::begin(frame.keys));
  frame.mousePosition = mouse_;
  frame.scrollDelta = scroll_;
  scroll_ = 0;
  return frame;
}

}  // namespace rubble
