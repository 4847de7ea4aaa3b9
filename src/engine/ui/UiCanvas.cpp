/*
 * Translates the UI's drawing calls, in window pixels with y up, into ImGui draw list commands
 * with y down. Positions are converted point by point, and lengths such as radii, rounding and
 * font sizes are divided by the point scale. Text is measured in window pixels before that
 * division, so layout code and drawing agree on its size. Calls append to the list in order, so
 * later shapes cover earlier ones.
 */
#include "engine/ui/UiCanvas.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/ui/ImGuiLayer.h"

namespace rubble {
namespace {

ImU32 ToU32(const Color& c) {
  // Clamped first, so a component of 1.2 becomes 255 instead of spilling into the neighbouring
  // byte.
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// The font to draw `pixelSize` text with: the smallest baked UI font at least that large.
ImFont* FontFor(float pixelSize) {
  // Without an ImGui context there is no font; MeasureText() then estimates and Text() draws
  // nothing.
  if (!ImGui::GetCurrentContext()) return nullptr;
  ImFont* font = ImGuiLayer::UiFont(pixelSize);
  return font ? font : ImGui::GetFont();
}

}  // namespace

// A point scale of zero or less becomes 1, as lengths are divided by it.
UiCanvas::UiCanvas(ImDrawList* drawList, float screenHeight, float pointScale, float referenceScale)
    : list_(drawList), screenHeight_(screenHeight), pointScale_(pointScale > 0 ? pointScale : 1), scale_(referenceScale) {}

void UiCanvas::FillRect(const UiRect& r, const Color& c, float rounding) {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  // ImGui takes the upper-left corner first, which is yMax here because y runs up. A rounding of
  // 12 at point scale 2 is passed as 6.
  list_->AddRectFilled({X(r.x), Y(r.yMax())}, {X(r.xMax()), Y(r.y)}, ToU32(c), rounding / pointScale_);
}

void UiCanvas::StrokeRect(const UiRect& r, const Color& c, float rounding, float thickness) {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  list_->AddRect({X(r.x), Y(r.yMax())}, {X(r.xMax()), Y(r.y)}, ToU32(c), rounding / pointScale_, 0,
                 thickness / pointScale_);
}

void UiCanvas::FillRectGradient(const UiRect& r, const Color& top, const Color& bottom, float rounding) {
  if (r.width <= 0 || r.height <= 0) return;
  const ImVec2 a{X(r.x), Y(r.yMax())}, b{X(r.xMax()), Y(r.y)};
  // Marks where this rectangle's vertices begin, so the shading below recolours them and nothing
  // drawn earlier.
  const int first = list_->VtxBuffer.Size;
  list_->AddRectFilled(a, b, IM_COL32_WHITE, rounding / pointScale_);
  // Replaces the white with the gradient's colours but keeps each vertex's alpha, which holds the
  // smoothed edge. The alpha of `top` and `bottom` therefore has no effect.
  ImGui::ShadeVertsLinearColorGradientKeepAlpha(list_, first, list_->VtxBuffer.Size, a, ImVec2(a.x, b.y), ToU32(top),
                                                ToU32(bottom));
}

void UiCanvas::FillCircle(Vector2 centre, float radius, const Color& c) {
  if (radius <= 0 || c.a <= 0) return;
  // The 0 lets ImGui choose the number of segments from the radius.
  list_->AddCircleFilled({X(centre.x), Y(centre.y)}, radius / pointScale_, ToU32(c), 0);
}

void UiCanvas::StrokeCircle(Vector2 centre, float radius, const Color& c, float thickness) {
  if (radius <= 0 || c.a <= 0) return;
  list_->AddCircle({X(centre.x), Y(centre.y)}, radius / pointScale_, ToU32(c), 0, thickness / pointScale_);
}

void UiCanvas::Arc(Vector2 centre, float radius, float a0, float a1, const Color& c, float thickness) {
  // ImGui's angles run clockwise on screen (y down): negate ours.
  list_->PathArcTo({X(centre.x), Y(centre.y)}, radius / pointScale_, -a0, -a1, 0);
  // Stroking also empties ImGui's current path, so the next shape starts afresh.
  list_->PathStroke(ToU32(c), 0, thickness / pointScale_);
}

void UiCanvas::Line(Vector2 a, Vector2 b, const Color& c, float thickness) {
  list_->AddLine({X(a.x), Y(a.y)}, {X(b.x), Y(b.y)}, ToU32(c), thickness / pointScale_);
}

void UiCanvas::FillTriangle(Vector2 a, Vector2 b, Vector2 c, const Color& colour) {
  list_->AddTriangleFilled({X(a.x), Y(a.y)}, {X(b.x), Y(b.y)}, {X(c.x), Y(c.y)}, ToU32(colour));
}

void UiCanvas::FillConvex(const std::vector<Vector2>& points, const Color& c) {
  // Returns before touching the path; points left there would join the next shape.
  if (points.size() < 3) return;
  for (Vector2 p : points) list_->PathLineTo({X(p.x), Y(p.y)});
  // ImGui's anti-aliased fill wants clockwise points on screen; flipping y reverses ours.
  float area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2 p = points[i], q = points[(i + 1) % points.size()];
    area += p.x * q.y - q.x * p.y;
  }
  if (area < 0) std::reverse(list_->_Path.Data, list_->_Path.Data + list_->_Path.Size);
  list_->PathFillConvex(ToU32(c));
}

void UiCanvas::Polyline(const std::vector<Vector2>& points, const Color& c, float thickness, bool closed) {
  for (Vector2 p : points) list_->PathLineTo({X(p.x), Y(p.y)});
  list_->PathStroke(ToU32(c), closed ? ImDrawFlags_Closed : 0, thickness / pointScale_);
}

void UiCanvas::Texture(const UiTexture& texture, const UiRect& r, const Color& tint) {
  if (!texture.valid()) return;
  // GL textures drawn into start at the bottom row: flip v.
  list_->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture.id)), {X(r.x), Y(r.yMax())},
                  {X(r.xMax()), Y(r.y)}, {0, 1}, {1, 0}, ToU32(tint));
}

Vector2 UiCanvas::MeasureText(std::string_view text, float pixelSize) {
  ImFont* font = FontFor(pixelSize);
  // A rough guess per byte, so layout still works without a font: 10 bytes at size 20 measure 110
  // x 20.
  if (!font) return {0.55f * pixelSize * float(text.size()), pixelSize};
  ImVec2 size = font->CalcTextSizeA(pixelSize, FLT_MAX, 0, text.data(), text.data() + text.size());
  return {size.x, size.y};
}

float UiCanvas::FitTextSize(std::string_view text, float pixelSize, float width) {
  const float wide = MeasureText(text, pixelSize).x;
  if (wide <= width || wide <= 0) return pixelSize;
  // Width grows about in step with size: 200 pixels of text at size 20 in a 150 wide box gives 15.
  // In a 90 wide box the floor gives 11, not 9, and the text stays too wide.
  return std::max(pixelSize * 0.55f, pixelSize * width / wide);
}

void UiCanvas::Text(const UiRect& r, std::string_view text, float pixelSize, const Color& c, TextAlign align,
                    bool shrinkToFit) {
  if (text.empty() || pixelSize <= 0 || c.a <= 0) return;
  // Done before choosing the font, since the baked font depends on the final size.
  if (shrinkToFit) pixelSize = FitTextSize(text, pixelSize, r.width);
  ImFont* font = FontFor(pixelSize);
  if (!font) return;
  const Vector2 size = MeasureText(text, pixelSize);
  float x = r.x;
  // Text wider than the box starts left of it here, and the clip below cuts both ends.
  if (align == TextAlign::Center) x = r.x + (r.width - size.x) * 0.5f;
  if (align == TextAlign::Right) x = r.xMax() - size.x;
  const float top = r.center().y + size.y * 0.5f;
  const ImVec4 clip{X(r.x), Y(r.yMax()), X(r.xMax()), Y(r.y)};
  // The size is passed in ImGui's units, while the font was picked by window pixels so that glyphs
  // stay sharp. The 0 turns off ImGui's own wrapping.
  list_->AddText(font, pixelSize / pointScale_, {X(x), Y(top)}, ToU32(c), text.data(), text.data() + text.size(), 0,
                 &clip);
}

// The final true intersects with the current clip, so a nested area can narrow it but not draw
// outside its parent's. Pair it with a PopClip().
void UiCanvas::PushClip(const UiRect& r) { list_->PushClipRect({X(r.x), Y(r.yMax())}, {X(r.xMax()), Y(r.y)}, true); }

void UiCanvas::PopClip() { list_->PopClipRect(); }

}  // namespace rubble
