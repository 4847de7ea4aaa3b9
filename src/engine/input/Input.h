#pragma once
// Touch and mouse state as game code reads it, one snapshot per frame. The frame loop fills it
// at the start of each frame from the scene's InputSource (the window, or a ScriptedInput in
// tests and the headless runner). Positions are in screen pixels, origin bottom-left, y up.
#include <map>
#include <vector>

#include "engine/core/Vector2.h"

namespace rubble {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  // Movement since the finger's previous frame; filled by Input, 0 when it began.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game reads as held (desktop play: camera buttons and free flight). The window
// reports them while no text field is being typed into; scripts may hold them too.
enum class Key { Left, Right, Up, Down, PageUp, PageDown, W, A, S, D, Q, E, Count };

struct InputFrame {
  std::vector<Touch> touches;
  bool mouseButtons[3] = {false, false, false};
  bool keys[int(Key::Count)] = {};
  Vector2 mousePosition;
  float scrollDelta = 0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // The input of the frame now starting (Time::frameCount() is already that frame's number).
  virtual InputFrame Poll() = 0;
};

class Input {
 public:
  static int touchCount() { return int(frame().touches.size()); }
  // Touch i of this frame; a default touch when i is out of range.
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(Key key) { return key < Key::Count && frame().keys[int(key)]; }
  static bool GetKeyDown(Key key) { return GetKey(key) && !previous().keys[int(key)]; }
  static bool GetKeyUp(Key key) { return key < Key::Count && !GetKey(key) && previous().keys[int(key)]; }
  static Vector2 mousePosition() { return frame().mousePosition; }
  static float scrollDelta() { return frame().scrollDelta; }

  // Frame loop only.
  static void Apply(InputFrame next);
  static void Reset();

 private:
  static InputFrame& frame();
  static InputFrame& previous();
  static std::map<int, Vector2>& lastPositions();
};

// Input fed frame by frame from a script: frames without an entry have no touches.
class ScriptedInput final : public InputSource {
 public:
  InputFrame Poll() override;
  // Adds a touch to the given frame (touches of one frame keep their order).
  void AddTouch(int frame, int fingerId, Vector2 position, TouchPhase phase);
  // A tap: began at `frame`, stationary at frame + 1, ended unmoved at frame + 2.
  void Tap(int frame, Vector2 position, int fingerId = 0);
  // A drag over `frames` frames (at least 1) from `from` to `to`, then the finger lifts.
  void Drag(int frame, Vector2 from, Vector2 to, int frames, int fingerId = 0);
  void SetMouseButton(int frame, int button, bool down);
  // Holds `key` down from `frame` for `frames` frames (at least 1).
  void HoldKey(int frame, Key key, int frames);

 private:
  std::map<int, InputFrame> frames_;
};

}  // namespace rubble
