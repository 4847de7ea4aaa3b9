/*
 * Gives each widget a RectTransform, added on Awake or at first use, and looks up its rectangle
 * and UiSystem afresh on every call.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

void Widget::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

// Clears the held flag, so a widget hidden under a finger does not come back pressed.
void Widget::OnDisable() { SetPressed(false); }

RectTransform& Widget::rectTransform() const {
  if (RectTransform* rect = GetComponent<RectTransform>()) return *rect;
  return gameObject().AddComponent<RectTransform>();
}

UiRect Widget::ScreenRect() const { return rectTransform().ScreenRect(); }

UiSystem* Widget::ui() const { return UiSystem::Of(scene()); }

}  // namespace rubble
