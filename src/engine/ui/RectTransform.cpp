/*
 * Turns anchors, pivot and offsets into a rectangle in window pixels. ScreenRect() asks the parent
 * for its rectangle, which recurses up to the root, where the window itself is the parent. Nothing
 * is cached, so a changed field or window size shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

float RectTransform::ReferenceScale(float screenWidth, float screenHeight) {
  // The floor keeps the scale above zero for a window of no size, since callers divide by it.
  return std::max(1e-3f, std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight));
}

float RectTransform::ReferenceScale() { return ReferenceScale(float(Screen::width()), float(Screen::height())); }

RectTransform* RectTransform::parentRect() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* rect = t->gameObject().GetComponent<RectTransform>()) return rect;
  return nullptr;
}

UiRect RectTransform::ParentRect() const {
  if (RectTransform* parent = parentRect()) return parent->ScreenRect();
  return {0, 0, float(Screen::width()), float(Screen::height())};
}

UiRect RectTransform::ScreenRect() const {
  const UiRect p = ParentRect();
  const float s = ReferenceScale();
  const float ax0 = p.x + anchorMin.x * p.width, ay0 = p.y + anchorMin.y * p.height;
  const float ax1 = p.x + anchorMax.x * p.width, ay1 = p.y + anchorMax.y * p.height;
  // Stretched over a 1920 wide parent at scale 1 with sizeDelta.x -40, the width is 1880, the
  // pivot lands at 960 and the left edge at 960 - 940 = 20. A sizeDelta that shrinks past nothing
  // gives 0, not a negative size.
  const float width = std::max(0.0f, ax1 - ax0 + sizeDelta.x * s);
  const float height = std::max(0.0f, ay1 - ay0 + sizeDelta.y * s);
  const float pivotX = ax0 + pivot.x * (ax1 - ax0) + anchoredPosition.x * s;
  const float pivotY = ay0 + pivot.y * (ay1 - ay0) + anchoredPosition.y * s;
  return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 offset) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = offset;
}

void RectTransform::Stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-2 * margin, -2 * margin};
  anchoredPosition = {0, 0};
}

void RectTransform::Awake() {
  if (UiSystem* ui = UiSystem::Of(scene()))
    ui->Register(*this);
  else
    Log::Error("ui: '" + gameObject().name + "' has a RectTransform but the scene has no UiSystem; add the "
               "UiSystem before building widgets");
}

}  // namespace rubble
