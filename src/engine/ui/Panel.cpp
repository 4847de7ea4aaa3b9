/*
 * Paints a panel from back to front: the modal dim over the whole screen, the shadow, the fill,
 * the picture, then the rim.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

Panel::Panel() : color(UiTheme::kPanel) {}

void Panel::Draw(UiCanvas& canvas) {
  const float s = canvas.scale();
  const UiRect r = ScreenRect();
  const float round = (rounding >= 0 ? rounding : UiTheme::kPanelRounding) * s;
  if (modal) canvas.FillRect({-1, -1, 1e6f, 1e6f}, UiTheme::kModalDim);
  // A fully transparent colour drops the shadow and rim too, but not the picture.
  if (color.a > 0) {
    canvas.FillRect({r.x, r.y - UiTheme::kShadowOffset * s, r.width, r.height}, UiTheme::kShadow, round);
    canvas.FillRect(r, color, round);
  }
  if (picture.valid()) canvas.Texture(picture, r);
  if (rim && color.a > 0) canvas.StrokeRect(r, UiTheme::kPanelRim, round, UiTheme::kRimThickness * s);
}

}  // namespace rubble
