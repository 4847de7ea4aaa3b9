/*
 * An on-screen stick that turns a finger's position into a vector of length 0 to 1. Press and drag
 * both go through Follow, which measures the finger from the base centre in base radii and lets
 * Reading shape the result; release, cancel and disabling all reset it. Draw places the handle
 * from that same shaped value, not from the raw finger position.
 */
#include "engine/ui/VirtualJoystick.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

float VirtualJoystick::BaseRadius() const {
  const UiRect r = ScreenRect();
  const float wanted = baseSize * 0.5f * RectTransform::ReferenceScale();
  // A fixed base shrinks to fit its rectangle; a floating one keeps its size, since the rectangle
  // is only the area where it may appear.
  return floating ? wanted : std::min(wanted, std::min(r.width, r.height) * 0.5f);
}

Vector2 VirtualJoystick::BaseCentre() const { return *held_ ? *centre_ : ScreenRect().center(); }

// With handleRange 0.5, an offset of 0.3 radii reads 0.6, and 0.8 becomes 1.6 and is cut to 1. The
// locked axis is zeroed first, so it counts towards neither the dead zone nor the limit. Past the
// dead zone the value is not rescaled: it starts at deadZone, not at 0.
Vector2 VirtualJoystick::Reading(Vector2 offset) const {
  if (axisOptions == AxisOptions::Horizontal) offset.y = 0;
  if (axisOptions == AxisOptions::Vertical) offset.x = 0;
  const float range = handleRange > 1e-3f ? handleRange : 1e-3f;
  offset = offset / range;
  const float length = offset.magnitude();
  if (length < deadZone) return {};
  if (length > 1) offset = offset / length;
  return offset;
}

void VirtualJoystick::Follow(Vector2 position) {
  // At least one pixel, so an empty rectangle cannot cause a division by zero.
  const float radius = std::max(1.0f, BaseRadius());
  *input_ = Reading((position - *centre_) / radius);
}

void VirtualJoystick::OnPointerDown(const PointerEvent& e) {
  *held_ = true;
  *centre_ = floating ? e.position : ScreenRect().center();
  Follow(e.position);
}

void VirtualJoystick::OnPointerDrag(const PointerEvent& e) { Follow(e.position); }

void VirtualJoystick::OnPointerUp(const PointerEvent&, bool) { OnPointerCancel(); }

void VirtualJoystick::OnPointerCancel() {
  *held_ = false;
  *input_ = {};
}

void VirtualJoystick::OnDisable() {
  Widget::OnDisable();
  // A stick hidden while held would otherwise keep its last reading.
  OnPointerCancel();
}

void VirtualJoystick::Draw(UiCanvas& canvas) {
  const float s = canvas.scale();
  const Vector2 c = BaseCentre();
  const float radius = BaseRadius();
  canvas.FillCircle(c, radius, UiTheme::kJoystickBase);
  canvas.StrokeCircle(c, radius, UiTheme::kJoystickRim, UiTheme::kRimThickness * s * 1.5f);
  // Direction marks on the axes the stick moves along.
  const float mark = radius * 0.16f;
  const Color markColour = UiTheme::WithAlpha(UiTheme::kJoystickRim, 0.45f);
  if (axisOptions != AxisOptions::Vertical) {
    canvas.FillTriangle({c.x + radius * 0.9f, c.y}, {c.x + radius * 0.9f - mark, c.y + mark}, {c.x + radius * 0.9f - mark, c.y - mark}, markColour);
    canvas.FillTriangle({c.x - radius * 0.9f, c.y}, {c.x - radius * 0.9f + mark, c.y - mark}, {c.x - radius * 0.9f + mark, c.y + mark}, markColour);
  }
  if (axisOptions != AxisOptions::Horizontal) {
    canvas.FillTriangle({c.x, c.y + radius * 0.9f}, {c.x - mark, c.y + radius * 0.9f - mark}, {c.x + mark, c.y + radius * 0.9f - mark}, markColour);
    canvas.FillTriangle({c.x, c.y - radius * 0.9f}, {c.x + mark, c.y - radius * 0.9f + mark}, {c.x - mark, c.y - radius * 0.9f + mark}, markColour);
  }
  // With handleRange 0.5, full input puts the handle halfway to the rim; ranges above 1 stop at
  // the rim.
  const Vector2 handle = c + *input_ * (radius * std::min(handleRange, 1.0f));
  const float handleRadius = radius * 0.42f;
  canvas.FillCircle({handle.x, handle.y - UiTheme::kShadowOffset * s * 0.6f}, handleRadius, UiTheme::kShadow);
  canvas.FillCircle(handle, handleRadius, *held_ ? UiTheme::kJoystickHandle : UiTheme::Shade(UiTheme::kJoystickHandle, 0.85f));
  canvas.StrokeCircle(handle, handleRadius, UiTheme::kHandle, UiTheme::kRimThickness * s);
}

}  // namespace rubble
