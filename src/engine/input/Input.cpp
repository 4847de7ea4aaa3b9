#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace rubble {

InputFrame& Input::frame() {
  static InputFrame f;
  return f;
}

InputFrame& Input::previous() {
  static InputFrame f;
  return f;
}

std::map<int, Vector2>& Input::lastPositions() {
  static std::map<int, Vector2> positions;
  return positions;
}

Touch Input::GetTouch(int index) {
  const auto& touches = frame().touches;
  return index >= 0 && index < int(touches.size()) ? touches[index] : Touch{};
}

bool Input::GetMouseButton(int button) { return button >= 0 && button < 3 && frame().mouseButtons[button]; }
bool Input::GetMouseButtonDown(int button) {
  return GetMouseButton(button) && !previous().mouseButtons[button];
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < 3 && !frame().mouseButtons[button] && previous().mouseButtons[button];
}

void Input::Apply(InputFrame next) {
  auto& last = lastPositions();
  for (Touch& t : next.touches) {
    auto it = last.find(t.fingerId);
    t.deltaPosition = (t.phase == TouchPhase::Began || it == last.end()) ? Vector2{} : t.position - it->second;
  }
  last.clear();
  for (const Touch& t : next.touches)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) last[t.fingerId] = t.position;
  previous() = std::move(frame());
  frame() = std::move(next);
}

void Input::Reset() {
  frame() = {};
  previous() = {};
  lastPositions().clear();
}

InputFrame ScriptedInput::Poll() {
  auto it = frames_.find(Time::frameCount());
  return it == frames_.end() ? InputFrame{} : it->second;
}

void ScriptedInput::AddTouch(int frame, int fingerId, Vector2 position, TouchPhase phase) {
  Touch t;
  t.fingerId = fingerId;
  t.position = position;
  t.phase = phase;
  frames_[frame].touches.push_back(t);
}

void ScriptedInput::Tap(int frame, Vector2 position, int fingerId) {
  AddTouch(frame, fingerId, position, TouchPhase::Began);
  AddTouch(frame + 1, fingerId, position, TouchPhase::Stationary);
  AddTouch(frame + 2, fingerId, position, TouchPhase::Ended);
}

void ScriptedInput::Drag(int frame, Vector2 from, Vector2 to, int frames, int fingerId) {
  frames = std::max(1, frames);
  AddTouch(frame, fingerId, from, TouchPhase::Began);
  for (int i = 1; i <= frames; ++i) {
    float t = float(i) / float(frames);
    AddTouch(frame + i, fingerId, from + (to - from) * t, TouchPhase::Moved);
  }
  AddTouch(frame + frames + 1, fingerId, to, TouchPhase::Ended);
}

void ScriptedInput::SetMouseButton(int frame, int button, bool down) {
  if (button >= 0 && button < 3) frames_[frame].mouseButtons[button] = down;
}

void ScriptedInput::HoldKey(int frame, Key key, int frames) {
  if (key >= Key::Count) return;
  for (int i = 0; i < std::max(1, frames); ++i) frames_[frame + i].keys[int(key)] = true;
}

}  // namespace rubble
