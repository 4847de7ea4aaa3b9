/*
 * Scrolls by moving the content's anchored position, derived from one normalized position. Drags,
 * the wheel and code all go through SetVerticalNormalizedPosition(), which clamps, applies and
 * notifies. Draw() applies the position again, so content that has grown or a resized window is
 * followed without a call.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiTheme.h"

namespace rubble {

float ScrollView::ScrollRange() const {
  if (!content) return 0;
  const float scale = RectTransform::ReferenceScale();
  const float overflow = content->ScreenRect().height - ScreenRect().height;
  // Both heights are window pixels; dividing by the scale gives the reference pixels that
  // anchoredPosition uses.
  return std::max(0.0f, overflow / scale);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
  if (std::isnan(position)) return;
  position = std::clamp(position, 0.0f, 1.0f);
  // The range may have changed although the position has not, so the content is still placed, but
  // listeners are not called.
  if (position == position_) {
    ApplyPosition();
    return;
  }
  position_ = position;
  ApplyPosition();
  onValueChanged.Invoke(position_);
}

void ScrollView::ApplyPosition() {
  if (!content) return;
  // The content hangs from the top of the window and moves up as the position goes to 0.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  // With a range of 400, position 0.75 lifts the content by 100. The anchors are set first because
  // ScrollRange() measures a height that depends on them.
  content->anchoredPosition = {0, (1 - position_) * ScrollRange()};
}

void ScrollView::Start() { ApplyPosition(); }

void ScrollView::OnPointerDrag(const PointerEvent& e) {
  const float range = ScrollRange();
  if (range <= 0) return;
  // Content follows the finger: moving up shows what is further down.
  const float moved = e.delta.y / RectTransform::ReferenceScale();
  SetVerticalNormalizedPosition(position_ - moved / range);
}

bool ScrollView::OnScroll(float steps) {
  const float range = ScrollRange();
  // False tells the caller that the wheel step moved nothing.
  if (range <= 0) return false;
  SetVerticalNormalizedPosition(position_ + steps * wheelStep / range);
  return true;
}

void ScrollView::Draw(UiCanvas&) { ApplyPosition(); }

void ScrollView::LateDraw(UiCanvas& canvas) {
  const float range = ScrollRange();
  if (range <= 0) return;
  const float s = canvas.scale();
  const UiRect r = ScreenRect();
  // A 300 pixel window over 1200 pixels of content shows a quarter, so the bar is 75 tall, unless
  // the minimum is larger.
  const float visible = r.height / (r.height + range * s);
  const float barHeight = std::max(r.height * visible, 40 * s);
  const float width = UiTheme::kScrollBarWidth * s;
  const float y = r.y + position_ * (r.height - barHeight);
  canvas.FillRect({r.xMax() - width - 4 * s, y, width, barHeight}, UiTheme::kScrollBar, width / 2);
}

}  // namespace rubble
