#pragma once
// Where a widget sits on the screen, relative to its parent's rectangle (the nearest ancestor
// with a RectTransform, or the whole window for a root).
//
// Units: `sizeDelta` and `anchoredPosition` are pixels of the 1920 x 1080 reference screen,
// origin bottom-left, y up. The window scales them by ReferenceScale() = min(width / 1920,
// height / 1080), so a layout made for the reference fits any window: at 1280 x 720 every
// length is two thirds, at 3840 x 2160 twice, and at 1024 x 600 (a narrower shape) the
// lengths follow the width and the spare height goes to the anchors.
//
// The rectangle: the anchors pick a region of the parent (anchorMin..anchorMax, 0..1 of its
// width and height); sizeDelta is added to that region's size; the pivot (0..1 of the
// widget's own size) is placed at the anchors' reference point (anchorMin + pivot x the
// region) plus anchoredPosition. Equal anchors give a fixed-size widget pinned to one point of
// the parent; anchors 0 and 1 stretch it with the parent (sizeDelta then shrinks or grows it).
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace rubble {

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition{0, 0};

  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;
  // Window pixels per reference pixel for the current Screen size.
  static float ReferenceScale();
  static float ReferenceScale(float screenWidth, float screenHeight);

  // The rectangle in window pixels, computed through the parent chain from the current
  // Screen size on every call (hierarchies are shallow; UiSystem reads each once a frame).
  UiRect ScreenRect() const;
  // The parent's rectangle: the nearest ancestor RectTransform's, or the whole window.
  UiRect ParentRect() const;
  RectTransform* parentRect() const;

  // Conveniences for building layouts.
  // A fixed-size widget: anchors and pivot at `anchor` (e.g. {1, 1} = top-right corner),
  // `size` in reference pixels, moved by `offset`.
  void Place(Vector2 anchor, Vector2 size, Vector2 offset = {0, 0});
  // Stretched over the parent, inset by `margin` reference pixels on every side.
  void Stretch(float margin = 0);

  // Registers with the scene's UiSystem (which must exist by then).
  void Awake() override;
};

}  // namespace rubble
