#pragma once
// The base of every widget: a component drawn and touched through UiSystem.
//
// A widget is shown while IsShown() (its object is active in the hierarchy and the component
// enabled): switching a panel on or off is GameObject::SetActive. Widgets need a
// RectTransform on their object; Awake adds a default one when there is none.
//
// UiSystem calls, on the main thread: Draw() once a frame in hierarchy order (parents before
// children, children in order; later ones cover earlier ones), and the pointer moments for
// the touch that pressed the widget (the topmost widget under a new touch that takes
// touches). A widget that is not interactable still takes the touch (it never reaches the
// game or what is under it) but its pointer moments are not called.
#include <string>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace rubble {

class RectTransform;
class UiCanvas;
class UiSystem;

struct PointerEvent {
  int fingerId = 0;
  Vector2 position;       // window pixels, origin bottom-left
  Vector2 delta;          // since the previous frame
  Vector2 pressPosition;  // where the touch began
};

class Widget : public Component {
 public:
  bool interactable = true;
  // Takes touches (and so hides them from the game). Text and images let them through.
  bool raycastTarget = true;

  // Active in the hierarchy and enabled.
  bool IsShown() const { return isActiveAndEnabled(); }
  // Shown and interactable: what presses and script lines may act on.
  bool IsInteractable() const { return interactable && IsShown(); }
  // Held by a touch right now.
  bool pressed() const { return *pressed_; }

  RectTransform& rectTransform() const;
  UiRect ScreenRect() const;

  void Awake() override;
  void OnDisable() override;

  // ---- UiSystem's calls ----
  virtual void Draw(UiCanvas&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  // `inside`: the touch ended over the widget.
  virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
  // The touch was taken away (the widget was hidden, the touch cancelled, a scroll took it).
  virtual void OnPointerCancel() {}
  // Mouse wheel steps over the widget (positive = away from the player); true when used.
  virtual bool OnScroll(float /*steps*/) { return false; }
  // Follows a dragging touch itself (slider, joystick, scroll view): a scroll view around it
  // does not take the drag over.
  virtual bool TakesDrags() const { return false; }

  // Set by UiSystem around the pointer moments.
  void SetPressed(bool pressed) { *pressed_ = pressed; }

 protected:
  Widget() = default;
  UiSystem* ui() const;

 private:
  NotCopied<bool> pressed_;
};

}  // namespace rubble
