#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Icon.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

int Dropdown::optionCount() const { return int(optionKeys.empty() ? options.size() : optionKeys.size()); }

bool Dropdown::ValidIndex(int index) const { return index >= 0 && index < optionCount(); }

std::string Dropdown::OptionText(int index) const {
  if (!ValidIndex(index)) return {};
  if (optionKeys.empty()) return options[size_t(index)];
  UiSystem* system = ui();
  return system ? system->Phrase(optionKeys[size_t(index)]) : optionKeys[size_t(index)];
}

void Dropdown::SetValue(int index) {
  if (!ValidIndex(index)) {
    Log::Error("ui: dropdown '" + gameObject().name + "' has no option " + std::to_string(index) + " (it has " +
               std::to_string(optionCount()) + ")");
    return;
  }
  if (index == value_) return;
  value_ = index;
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  if (ValidIndex(index)) value_ = index;
}

void Dropdown::Open() {
  if (!IsInteractable() || optionCount() == 0) return;
  *open_ = true;
  if (UiSystem* system = ui()) system->SetOpenDropdown(this);
}

void Dropdown::Close() {
  if (!*open_) return;
  *open_ = false;
  if (UiSystem* system = ui(); system && system->openDropdown() == this) system->SetOpenDropdown(nullptr);
}

void Dropdown::OnDisable() {
  Widget::OnDisable();
  Close();
}

void Dropdown::OnPointerUp(const PointerEvent&, bool inside) {
  if (inside) *open_ ? Close() : Open();
}

UiRect Dropdown::OptionRect(int index) const {
  // The list opens below the box, or above it when there is no room below.
  const UiRect r = ScreenRect();
  const float rowHeight = r.height;
  const float listHeight = rowHeight * float(optionCount());
  const bool below = r.y - listHeight >= 0 || r.y > float(Screen::height()) - r.yMax();
  const float top = below ? r.y : r.yMax() + listHeight;
  return {r.x, top - rowHeight * float(index + 1), r.width, rowHeight};
}

int Dropdown::OptionAt(Vector2 p) const {
  for (int i = 0; i < optionCount(); ++i)
    if (OptionRect(i).Contains(p)) return i;
  return -1;
}

void Dropdown::Draw(UiCanvas& canvas) {
  const float s = canvas.scale();
  const UiRect r = ScreenRect();
  const float round = UiTheme::kFieldRounding * s;
  canvas.FillRect(r, pressed() ? UiTheme::Shade(UiTheme::kSecondaryBottom, UiTheme::kPressedShade) : UiTheme::kField,
                  round);
  canvas.StrokeRect(r, *open_ ? UiTheme::kFieldFocus : UiTheme::kFieldRim, round, UiTheme::kRimThickness * s);
  const float pad = UiTheme::kPadding * s;
  const float arrow = r.height * 0.42f;
  const Color text = interactable ? UiTheme::kText : UiTheme::kTextDisabled;
  DrawIcon(canvas, *open_ ? Icon::Up : Icon::Down, {r.xMax() - pad - arrow, r.center().y - arrow / 2, arrow, arrow}, text);
  canvas.Text({r.x + pad, r.y, std::max(0.0f, r.width - 3 * pad - arrow), r.height}, OptionText(value_),
              std::min(UiTheme::kFontBody * s, r.height * 0.6f), text, TextAlign::Left);
}

void Dropdown::DrawList(UiCanvas& canvas) {
  const float s = canvas.scale();
  const int count = optionCount();
  if (count == 0) return;
  UiRect all = OptionRect(0);
  const UiRect last = OptionRect(count - 1);
  all = {all.x, last.y, all.width, all.yMax() - last.y};
  const float round = UiTheme::kFieldRounding * s;
  canvas.FillRect({all.x, all.y - UiTheme::kShadowOffset * s, all.width, all.height}, UiTheme::kShadow, round);
  canvas.FillRect(all, UiTheme::kPanel, round);
  const float pad = UiTheme::kPadding * s;
  for (int i = 0; i < count; ++i) {
    const UiRect row = OptionRect(i);
    if (i == value_) canvas.FillRect(row.Inset(s * 4), UiTheme::kListItemSelected, round * 0.7f);
    canvas.Text({row.x + pad, row.y, std::max(0.0f, row.width - 2 * pad), row.height}, OptionText(i),
                std::min(UiTheme::kFontBody * s, row.height * 0.6f), i == value_ ? UiTheme::kHighlight : UiTheme::kText,
                TextAlign::Left);
  }
  canvas.StrokeRect(all, UiTheme::kFieldFocus, round, UiTheme::kRimThickness * s);
}

}  // namespace rubble
