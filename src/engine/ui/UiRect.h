#pragma once
// A rectangle in window pixels, origin bottom-left, y up (the same pixels as touches).
#include <algorithm>

#include "engine/core/Vector2.h"

namespace rubble {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // True when `inner` lies wholly inside this rectangle (within `slack` pixels).
  bool Encloses(const UiRect& inner, float slack = 0.5f) const {
    return inner.x >= x - slack && inner.y >= y - slack && inner.xMax() <= xMax() + slack &&
           inner.yMax() <= yMax() + slack;
  }
  UiRect Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  UiRect Inset(float by) const { return {x + by, y + by, std::max(0.0f, width - 2 * by), std::max(0.0f, height - 2 * by)}; }
};

}  // namespace rubble
