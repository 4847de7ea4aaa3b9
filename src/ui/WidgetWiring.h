#pragma once
// Small helpers the game-flow controller's files share for showing widgets and wiring buttons.
#include <functional>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace rubble {

// Shows or hides a widget's object; an empty reference is skipped.
template <class W>
void ShowWidget(const Ref<W>& widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

// Makes `action` the button's only click listener (wiring again never calls an action twice).
inline void BindClick(const Ref<Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

}  // namespace rubble
