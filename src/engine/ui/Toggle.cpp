/*
 * Draws a box with a check mark and a label, and flips its state when a touch is released inside.
 * Taps and code share SetIsOn(), which notifies after the new state is stored, so a listener
 * reading isOn() sees it.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Icon.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

void Toggle::SetIsOn(bool on) {
  // Setting the same state again stops here, so a listener may set the toggle back to its current
  // state without looping.
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerUp(const PointerEvent&, bool inside) {
  // Sliding off before lifting the finger cancels the tap.
  if (inside) SetIsOn(!isOn_);
}

void Toggle::Draw(UiCanvas& canvas) {
  const float s = canvas.scale();
  const UiRect r = ScreenRect();
  // The box never grows taller than the widget.
  const float side = std::min(UiTheme::kToggleBox * s, r.height);
  UiRect box{r.x, r.center().y - side / 2, side, side};
  if (pressed()) box = box.Inset(side * 0.04f);
  const float round = UiTheme::kFieldRounding * s * 0.8f;
  const Color rim = !interactable ? UiTheme::kDisabledTop : isOn_ ? UiTheme::kFieldFocus : UiTheme::kFieldRim;
  canvas.FillRect(box, isOn_ && interactable ? UiTheme::kPrimaryBottom : UiTheme::kField, round);
  canvas.StrokeRect(box, rim, round, UiTheme::kRimThickness * s * 1.4f);
  if (isOn_) DrawIcon(canvas, Icon::Check, box.Inset(side * 0.14f), interactable ? UiTheme::kText : UiTheme::kTextDisabled);

  std::string shown = label;
  // A key wins over the plain label; without a UiSystem the key itself is shown.
  if (!labelKey.empty()) shown = ui() ? ui()->Phrase(labelKey) : labelKey;
  if (shown.empty()) return;
  const float gap = UiTheme::kSpacing * s;
  UiRect text{box.xMax() + gap, r.y, std::max(0.0f, r.xMax() - box.xMax() - gap), r.height};
  canvas.Text(text, shown, std::min(UiTheme::kFontBody * s, r.height * 0.7f),
              interactable ? UiTheme::kText : UiTheme::kTextDisabled, TextAlign::Left);
}

}  // namespace rubble
