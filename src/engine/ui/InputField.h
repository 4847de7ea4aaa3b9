#pragma once
// A one-line text box. A tap gives it the keyboard focus (EventSystem's current selection
// while editing); typed text (the window's SDL text input, or TypeText from code and the
// script driver) is filtered by contentType and appended; Backspace removes the last letter;
// Enter, a tap elsewhere or EndEdit() finish editing. onValueChanged gets the text after
// every change, onEndEdit the text when editing finishes.
#include <string>
#include <string_view>

#include "engine/ui/UiEvent.h"
#include "engine/ui/Widget.h"

namespace rubble {

enum class InputContentType { Standard, Integer, Decimal };

class InputField final : public Widget {
 public:
  InputContentType contentType = InputContentType::Standard;
  std::string placeholder;     // shown dim while empty
  std::string placeholderKey;  // phrase key for the placeholder
  int characterLimit = 64;     // letters (UTF-8 code points); 0: no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text from code (calls onValueChanged when it changes; not filtered).
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text) { text_ = std::move(text); }

  bool isFocused() const { return *focused_; }
  // Takes the keyboard focus (and the current selection).
  void Focus();
  // Appends what contentType allows of `typed`; focuses the field first when needed.
  void TypeText(std::string_view typed);
  void Backspace();
  // Finishes editing: onEndEdit with the text, focus and selection released.
  void EndEdit();
  // Whether `character` may be appended to `current` for this content type.
  static bool Accepts(InputContentType type, const std::string& current, char32_t character);

  void Draw(UiCanvas& canvas) override;
  void OnPointerUp(const PointerEvent&, bool inside) override;
  void OnDisable() override;

 private:
  std::string text_;
  NotCopied<bool> focused_;
};

}  // namespace rubble
