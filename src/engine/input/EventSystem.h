#pragma once
// The UI's "currently selected widget" slot. The UI (UiSystem) sets it when a touch begins on
// a widget and while an input field is edited, and clears it when a touch begins outside the
// UI; the shot controller reads it so that taps on the UI never shoot.
//
// Per finger: IsTouchOnUi(fingerId) is true while that finger's touch began on the UI
// (through the frame it ends in), so camera and aiming code can ignore exactly those fingers
// while another finger plays (a joystick under one thumb, a drag with the other).
#include <set>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class EventSystem {
 public:
  static GameObject* currentSelectedGameObject() { return slot().get(); }
  static void SetSelectedGameObject(GameObject* selected) { slot() = Ref<GameObject>(selected); }

  static bool IsTouchOnUi(int fingerId) { return fingers().count(fingerId) > 0; }
  // UiSystem only.
  static void SetTouchOnUi(int fingerId, bool onUi) {
    if (onUi)
      fingers().insert(fingerId);
    else
      fingers().erase(fingerId);
  }
  static void ClearTouches() { fingers().clear(); }

 private:
  static Ref<GameObject>& slot() {
    static Ref<GameObject> selected;
    return selected;
  }
  static std::set<int>& fingers() {
    static std::set<int> onUi;
    return onUi;
  }
};

}  // namespace rubble
