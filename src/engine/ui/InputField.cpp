#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTheme.h"

namespace rubble {
namespace {

// Decodes one UTF-8 sequence at `i` (advancing it); invalid bytes give U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(s[i++]);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

int CodePointCount(std::string_view s) {
  int n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

bool InputField::Accepts(InputContentType type, const std::string& current, char32_t c) {
  switch (type) {
    case InputContentType::Standard: return c >= 0x20 && c != 0x7F && c != 0xFFFD;
    case InputContentType::Integer: return (c >= '0' && c <= '9') || (c == '-' && current.empty());
    case InputContentType::Decimal:
      return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
             (c == '.' && current.find('.') == std::string::npos);
  }
  return false;
}

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.Invoke(text_);
}

void InputField::Focus() {
  if (*focused_ || !IsInteractable()) return;
  *focused_ = true;
  if (UiSystem* system = ui()) system->SetFocusedField(this);
  EventSystem::SetSelectedGameObject(&gameObject());
}

void InputField::TypeText(std::string_view typed) {
  Focus();
  if (!*focused_) return;
  std::string next = text_;
  for (size_t i = 0; i < typed.size();) {
    char32_t c = NextCodePoint(typed, i);
    if (c == ',' && contentType == InputContentType::Decimal) c = '.';  // a decimal comma
    if (!Accepts(contentType, next, c)) continue;
    if (characterLimit > 0 && CodePointCount(next) >= characterLimit) break;
    AppendUtf8(next, c);
  }
  SetText(std::move(next));
}

void InputField::Backspace() {
  if (!*focused_ || text_.empty()) return;
  std::string next = text_;
  while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
  if (!next.empty()) next.pop_back();
  SetText(std::move(next));
}

void InputField::EndEdit() {
  if (!*focused_) return;
  *focused_ = false;
  if (UiSystem* system = ui(); system && system->focusedField() == this) system->SetFocusedField(nullptr);
  if (EventSystem::currentSelectedGameObject() == &gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  Widget::OnDisable();
  EndEdit();
}

void InputField::OnPointerUp(const PointerEvent&, bool inside) {
  if (inside) Focus();
}

void InputField::Draw(UiCanvas& canvas) {
  const float s = canvas.scale();
  const UiRect r = ScreenRect();
  const float round = UiTheme::kFieldRounding * s;
  canvas.FillRect(r, UiTheme::kField, round);
  canvas.StrokeRect(r, *focused_ ? UiTheme::kFieldFocus : UiTheme::kFieldRim, round,
                    UiTheme::kRimThickness * s * (*focused_ ? 1.6f : 1.0f));
  const float pad = UiTheme::kPadding * s;
  const UiRect inner{r.x + pad, r.y, std::max(0.0f, r.width - 2 * pad), r.height};
  const float size = std::min(UiTheme::kFontBody * s, r.height * 0.6f);
  std::string shown = text_;
  Color colour = interactable ? UiTheme::kText : UiTheme::kTextDisabled;
  if (shown.empty() && !*focused_) {
    shown = placeholderKey.empty() ? placeholder : (ui() ? ui()->Phrase(placeholderKey) : placeholderKey);
    colour = UiTheme::kTextDim;
  }
  // Long text shows its end, where the caret is.
  if (*focused_) {
    const bool caretOn = std::fmod(Time::unscaledTime(), 1.0f) < 0.6f;
    if (caretOn) shown += "|";
  }
  const bool overflows = UiCanvas::MeasureText(shown, size).x > inner.width;
  canvas.Text(inner, shown, size, colour, overflows ? TextAlign::Right : TextAlign::Left, false);
}

}  // namespace rubble
