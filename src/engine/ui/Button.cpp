#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTheme.h"

namespace rubble {
namespace {

struct Look {
  Color top, bottom, text;
};

Look LookOf(ButtonStyle style, bool enabled, bool pressed) {
  Look look;
  if (!enabled) return {UiTheme::kDisabledTop, UiTheme::kDisabledBottom, UiTheme::kTextDisabled};
  switch (style) {
    case ButtonStyle::Primary: look = {UiTheme::kPrimaryTop, UiTheme::kPrimaryBottom, UiTheme::kTextOnPrimary}; break;
    case ButtonStyle::Danger: look = {UiTheme::kDangerTop, UiTheme::kDangerBottom, UiTheme::kText}; break;
    case ButtonStyle::Secondary: look = {UiTheme::kSecondaryTop, UiTheme::kSecondaryBottom, UiTheme::kText}; break;
  }
  if (pressed) {
    look.top = UiTheme::Shade(look.top, UiTheme::kPressedShade);
    look.bottom = UiTheme::Shade(look.bottom, UiTheme::kPressedShade);
  }
  return look;
}

}  // namespace

bool Button::Click() {
  if (!IsInteractable()) return false;
  onPress.Invoke();
  onRelease.Invoke();
  onClick.Invoke();
  return true;
}

std::string Button::ShownLabel() const {
  if (labelKey.empty()) return label;
  UiSystem* system = ui();
  return system ? system->Phrase(labelKey) : labelKey;
}

void Button::OnPointerDown(const PointerEvent&) { onPress.Invoke(); }

void Button::OnPointerUp(const PointerEvent&, bool inside) {
  onRelease.Invoke();
  if (inside) onClick.Invoke();
}

void Button::OnPointerCancel() { onRelease.Invoke(); }

void Button::Draw(UiCanvas& canvas) {
  const float s = canvas.scale();
  const bool enabled = interactable;
  const bool down = pressed() && enabled;
  const Look look = LookOf(style, enabled, down);
  UiRect r = ScreenRect();
  const float round = std::min(UiTheme::kButtonRounding * s, r.height * 0.5f);
  // The shadow stays put; the face sinks onto it while pressed.
  const float depth = UiTheme::kShadowOffset * s;
  canvas.FillRect({r.x, r.y - depth, r.width, r.height}, UiTheme::kShadow, round);
  if (down) r.y -= UiTheme::kPressDepth * s;
  canvas.FillRectGradient(r, look.top, look.bottom, round);
  canvas.StrokeRect(r.Inset(UiTheme::kRimThickness * s * 0.5f), UiTheme::WithAlpha(UiTheme::Shade(look.top, 1.25f), 0.6f),
                    round, UiTheme::kRimThickness * s);
  if (highlighted)
    canvas.StrokeRect(r.Inset(-UiTheme::kHighlightThickness * s * 0.5f), UiTheme::kHighlight,
                      round + UiTheme::kHighlightThickness * s * 0.5f, UiTheme::kHighlightThickness * s);

  const std::string shown = ShownLabel();
  const float pad = UiTheme::kPadding * s;
  UiRect content = {r.x + pad, r.y, std::max(0.0f, r.width - 2 * pad), r.height};
  if (icon) {
    const float side = std::min(r.height, r.width) * (shown.empty() ? 0.62f : 0.56f);
    UiRect iconRect = shown.empty() ? UiRect{r.center().x - side / 2, r.center().y - side / 2, side, side}
                                    : UiRect{content.x, r.center().y - side / 2, side, side};
    DrawIcon(canvas, *icon, iconRect, look.text);
    if (!shown.empty()) {
      content.x += side + UiTheme::kSpacing * s * 0.6f;
      content.width = std::max(0.0f, r.xMax() - pad - content.x);
    }
  }
  if (!shown.empty()) {
    const float size = std::min((fontSize > 0 ? fontSize : UiTheme::kFontBody) * s, r.height * 0.7f);
    canvas.Text(content, shown, size, look.text, icon ? TextAlign::Left : TextAlign::Center);
  }
}

}  // namespace rubble
