#pragma once
// A test scene with a UiSystem at a given screen size, and helpers that place widgets.
#include <string>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace rubble::testing {

class UiTestWorld : public TestWorld {
 public:
  explicit UiTestWorld(int width = 1280, int height = 720) {
    Screen::SetSize(width, height);
    ui = &scene.AddSystem<UiSystem>(scene);
    EventSystem::SetSelectedGameObject(nullptr);
  }
  ~UiTestWorld() { EventSystem::SetSelectedGameObject(nullptr); }

  // A widget on a new object named `name`, pinned at `anchor` of its parent (or the screen).
  template <class T>
  T& Make(const std::string& name, Vector2 anchor, Vector2 size, Vector2 offset = {0, 0}, Transform* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.AddComponent<RectTransform>().Place(anchor, size, offset);
    return object.AddComponent<T>();
  }

  // Screen point of a widget's centre.
  template <class T>
  static Vector2 Centre(const T& widget) {
    return widget.ScreenRect().center();
  }

  // A tap (began, held a frame, ended) at `p` starting next frame, run to its end.
  void TapAt(Vector2 p, int finger = 0) {
    input.Tap(Time::frameCount() + 1, p, finger);
    Step(3);
  }

  UiSystem* ui = nullptr;
};

}  // namespace rubble::testing
