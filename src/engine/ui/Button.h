#pragma once
// A button with a label (plain text, or a phrase key looked up through UiSystem) and/or an
// icon. A touch that begins on it presses it: onPress at once, onRelease when the touch ends
// or is taken away, onClick when it ends over the button. Buttons that act while held (the
// camera arrows) listen to onPress/onRelease; the rest to onClick. A button that is not
// interactable is drawn greyed and calls nothing.
#include <optional>
#include <string>

#include "engine/ui/Icon.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/Widget.h"

namespace rubble {

enum class ButtonStyle { Primary, Secondary, Danger };

class Button final : public Widget {
 public:
  std::string label;       // shown as is when labelKey is empty
  std::string labelKey;    // phrase key: the label is the phrase of the current language
  std::optional<Icon> icon;
  ButtonStyle style = ButtonStyle::Secondary;
  // Drawn with the highlight rim: the chosen one of a set (the current weapon).
  bool highlighted = false;
  float fontSize = 0;      // reference pixels; 0: the theme's body size

  UiEvent<> onClick;
  UiEvent<> onPress;
  UiEvent<> onRelease;

  // A whole press and release over the button, as a tap would make it. Nothing happens when
  // it is not interactable; true when it clicked.
  bool Click();
  // The label as shown (the phrase for labelKey, else label).
  std::string ShownLabel() const;

  void Draw(UiCanvas& canvas) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&, bool inside) override;
  void OnPointerCancel() override;
};

}  // namespace rubble
