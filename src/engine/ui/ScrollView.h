#pragma once
// A vertical scrolling area. This object's rectangle is the visible window; `content` (a child
// RectTransform, anchored to the top and as tall as what it holds) moves inside it, and
// everything under this object is clipped to the window. A drag anywhere inside (also one that
// starts on a button of the content, once it has moved a little) or the mouse wheel scrolls.
// verticalNormalizedPosition: 1 = top of the content shown, 0 = its bottom.
#include "engine/scene/Ref.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/Widget.h"

namespace rubble {

class ScrollView final : public Widget {
 public:
  Ref<RectTransform> content;
  float wheelStep = 90;  // reference pixels per wheel step
  UiEvent<float> onValueChanged;  // the new normalized position

  float verticalNormalizedPosition() const { return position_; }
  void SetVerticalNormalizedPosition(float position);
  // Reference pixels the content can move (0 when it fits).
  float ScrollRange() const;

  void Draw(UiCanvas& canvas) override;
  void LateDraw(UiCanvas& canvas);  // the scroll bar, over the content
  void OnPointerDrag(const PointerEvent& e) override;
  bool OnScroll(float steps) override;
  bool TakesDrags() const override { return true; }
  void Start() override;

 private:
  void ApplyPosition();
  float position_ = 1;
};

}  // namespace rubble
