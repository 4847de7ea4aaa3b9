/*
 * Maps a touch's x to a value and the value back to a handle position. Down and drag events both
 * go through ValueAt() and SetValue(), so a press jumps the handle to the finger before any drag.
 * ValueAt() and Draw() compute the same inset from the ends; change one without the other and the
 * handle no longer sits under the finger.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

float Slider::Constrain(float v) const {
  // The range may run backwards, but std::clamp needs its bounds in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Clamping would let NaN through, and NaN never equals itself, so SetValue() would notify on
  // each call.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // A backwards range works too: from 10 to 0, value 7 gives -3 / -10 = 0.3. An empty range gives
  // 0 instead of dividing by zero.
  return span != 0 ? std::clamp((value_ - minValue) / span, 0.0f, 1.0f) : 0.0f;
}

void Slider::SetValue(float v) {
  v = Constrain(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

float Slider::ValueAt(float x) const {
  const UiRect r = ScreenRect();
  const float inset = std::min(r.height * 0.5f, r.width * 0.25f);
  // A 200 x 40 slider has an inset of 20 and 160 usable pixels, so a touch 60 from the left edge
  // gives t = 0.25. The minimum of 1 avoids dividing by zero on a very narrow slider.
  const float usable = std::max(1.0f, r.width - 2 * inset);
  const float t = std::clamp((x - r.x - inset) / usable, 0.0f, 1.0f);
  return minValue + t * (maxValue - minValue);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetValue(ValueAt(e.position.x)); }

void Slider::OnPointerDrag(const PointerEvent& e) { SetValue(ValueAt(e.position.x)); }

void Slider::Draw(UiCanvas& canvas) {
  const float s = canvas.scale();
  const UiRect r = ScreenRect();
  const float inset = std::min(r.height * 0.5f, r.width * 0.25f);
  const float track = std::min(UiTheme::kTrackHeight * s, r.height * 0.4f);
  const float cy = r.center().y;
  const UiRect trackRect{r.x + inset, cy - track / 2, std::max(0.0f, r.width - 2 * inset), track};
  canvas.FillRect(trackRect, UiTheme::kTrack, track / 2);
  const float handleX = trackRect.x + normalizedValue() * trackRect.width;
  const Color fill = interactable ? UiTheme::kTrackFill : UiTheme::kDisabledTop;
  canvas.FillRect({trackRect.x, trackRect.y, handleX - trackRect.x, track}, fill, track / 2);
  const float radius = std::min(UiTheme::kHandleRadius * s, r.height * 0.5f) * (pressed() ? 1.12f : 1.0f);
  canvas.FillCircle({handleX, cy - UiTheme::kShadowOffset * s * 0.6f}, radius, UiTheme::kShadow);
  canvas.FillCircle({handleX, cy}, radius, interactable ? UiTheme::kHandle : UiTheme::kTextDisabled);
  canvas.StrokeCircle({handleX, cy}, radius * 0.55f, interactable ? UiTheme::kHandleRim : UiTheme::kDisabledBottom,
                      UiTheme::kRimThickness * s * 1.6f);
}

}  // namespace rubble
