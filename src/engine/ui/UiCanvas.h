#pragma once
// What widgets draw with: filled and outlined shapes, text, icons and textures in window
// pixels (origin bottom-left, y up), onto the ImGui draw list of the frame. UiSystem makes one
// per frame while an ImGui frame is open; widgets never call ImGui themselves.
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTexture.h"

struct ImDrawList;

namespace rubble {

enum class TextAlign { Left, Center, Right };

class UiCanvas {
 public:
  // `drawList` of an open ImGui frame; `screenHeight` flips y; `pointScale` = window pixels
  // per ImGui point (above 1 on high-density displays).
  UiCanvas(ImDrawList* drawList, float screenHeight, float pointScale, float referenceScale);

  // Window pixels per reference pixel (RectTransform::ReferenceScale()).
  float scale() const { return scale_; }

  void FillRect(const UiRect& r, const Color& c, float rounding = 0);
  void StrokeRect(const UiRect& r, const Color& c, float rounding, float thickness);
  // Top-to-bottom gradient.
  void FillRectGradient(const UiRect& r, const Color& top, const Color& bottom, float rounding = 0);
  void FillCircle(Vector2 centre, float radius, const Color& c);
  void StrokeCircle(Vector2 centre, float radius, const Color& c, float thickness);
  // An arc from angle a0 to a1 (radians, counter-clockwise from +x).
  void Arc(Vector2 centre, float radius, float a0, float a1, const Color& c, float thickness);
  void Line(Vector2 a, Vector2 b, const Color& c, float thickness);
  void FillTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& colour);
  // A convex polygon, points in either winding.
  void FillConvex(const std::vector<Vector2>& points, const Color& c);
  void Polyline(const std::vector<Vector2>& points, const Color& c, float thickness, bool closed);
  void Texture(const UiTexture& texture, const UiRect& r, const Color& tint = Color(1, 1, 1, 1));

  // Text of `pixelSize` window pixels, vertically centred in `r`, aligned horizontally,
  // shrunk until it fits the rect's width when `shrinkToFit`. Clipped to `r`.
  void Text(const UiRect& r, std::string_view text, float pixelSize, const Color& c, TextAlign align,
            bool shrinkToFit = true);
  // Width and height of a single line of text at `pixelSize`.
  static Vector2 MeasureText(std::string_view text, float pixelSize);
  // Pixel size that makes `text` fit `width` (at most `pixelSize`, at least 55 % of it).
  static float FitTextSize(std::string_view text, float pixelSize, float width);

  // Drawing is limited to `r` until the matching PopClip (nested clips intersect).
  void PushClip(const UiRect& r);
  void PopClip();

 private:
  float X(float x) const { return x / pointScale_; }
  float Y(float y) const { return (screenHeight_ - y) / pointScale_; }
  ImDrawList* list_;
  float screenHeight_;
  float pointScale_;
  float scale_;
};

}  // namespace rubble
