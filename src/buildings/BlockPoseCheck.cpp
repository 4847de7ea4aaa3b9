#include "buildings/BlockPoseCheck.h"

#include <cmath>
#include <cstdio>

namespace rubble {

std::optional<std::string> UnplaceableBlockReason(const RecordVector3& p, const RecordQuaternion& q) {
  auto inside = [](float v) { return std::fabs(v) <= kWorldBound; };  // false for NaN too
  if (!inside(p.x) || !inside(p.y) || !inside(p.z)) {
    char text[160];
    std::snprintf(text, sizeof text, "its position (%g, %g, %g) is outside the world (%g on each axis)", p.x, p.y, p.z,
                  double(kWorldBound));
    return std::string(text);
  }
  const double length = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
  if (!(std::fabs(length - 1) <= kRotationLengthTolerance)) {
    char text[96];
    std::snprintf(text, sizeof text, "its rotation has length %g, not 1", length);
    return std::string(text);
  }
  return std::nullopt;
}

}  // namespace rubble
