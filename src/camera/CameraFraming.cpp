#include "camera/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraRig.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

namespace rubble {

namespace {
constexpr float kBlockHalfSize = 2;  // the largest block kinds are about 4 units long
constexpr float kMargin = 1.1f;      // of the field of view left free around the building
constexpr float kMinReach = 3;       // a single block is still framed as a small thing
constexpr int kRimPoints = 16;       // the footprint circle as a polygon around it

// The least scale of a home pose at which every point (relative to the pivot) is inside the
// view. The camera stands at scale x `offset` from the pivot and looks along `rotation`; the
// pivot is inside the view, so each side of the view gives one lower bound on the scale.
float LeastScale(const std::vector<Vector3>& points, bool free, float tanHalfWide, float tanHalfHigh) {
  Quaternion toCamera = Quaternion::Inverse(HomeCameraRotation(free));
  Vector3 towardPivot = toCamera * (-HomeCameraOffset(free));  // camera to pivot per unit of scale
  float scale = 0;
  for (const Vector3& point : points) {
    Vector3 q = toCamera * point;
    // In camera space a point v is in view while z tan - |x| >= 0 and z tan - |y| >= 0;
    // v = q + scale x towardPivot.
    const float sides[4][2] = {
        {q.z * tanHalfWide - q.x, towardPivot.z * tanHalfWide - towardPivot.x},
        {q.z * tanHalfWide + q.x, towardPivot.z * tanHalfWide + towardPivot.x},
        {q.z * tanHalfHigh - q.y, towardPivot.z * tanHalfHigh - towardPivot.y},
        {q.z * tanHalfHigh + q.y, towardPivot.z * tanHalfHigh + towardPivot.y},
    };
    for (const auto& side : sides)
      if (side[1] > 1e-6f) scale = std::max(scale, -side[0] / side[1]);
  }
  return scale;
}

}  // namespace

void BuildingBounds::Add(const Vector3& point) {
  min = empty ? point : Vector3::Min(min, point);
  max = empty ? point : Vector3::Max(max, point);
  empty = false;
}

BuildingBounds MeasureBlocks(const std::vector<Ref<GameObject>>& blocks) {
  BuildingBounds bounds;
  for (const Ref<GameObject>& block : blocks)
    if (block && block->activeInHierarchy()) bounds.Add(block->transform().position());
  if (!bounds.empty) {
    bounds.min = bounds.min - Vector3::one() * kBlockHalfSize;
    bounds.max = bounds.max + Vector3::one() * kBlockHalfSize;
  }
  return bounds;
}

BuildingBounds MeasureChildren(const GameObject& root) {
  std::vector<Ref<GameObject>> blocks;
  for (Transform* child : root.transform().children()) blocks.push_back(&child->gameObject());
  return MeasureBlocks(blocks);
}

CameraFraming FrameBuilding(const BuildingBounds& bounds, float verticalFieldOfView, float aspect) {
  CameraFraming framing;
  if (bounds.empty) return framing;
  framing.pivot = {(bounds.min.x + bounds.max.x) / 2, bounds.min.y, (bounds.min.z + bounds.max.z) / 2};
  float reach = std::max(std::hypot(bounds.max.x - bounds.min.x, bounds.max.z - bounds.min.z) / 2, kMinReach);
  float height = std::max(bounds.max.y - bounds.min.y, kMinReach);
  // The polygon's corners lie outside the circle so that its sides hold the whole circle.
  float rim = reach / std::cos(Mathf::PI / kRimPoints);
  std::vector<Vector3> points;
  for (int i = 0; i < kRimPoints; ++i) {
    float angle = 2 * Mathf::PI * float(i) / kRimPoints;
    Vector3 around{rim * std::cos(angle), 0, rim * std::sin(angle)};
    points.push_back(around);
    points.push_back(around + Vector3{0, height, 0});
  }
  float halfHigh = std::clamp(verticalFieldOfView, 10.0f, 170.0f) * 0.5f * Mathf::Deg2Rad;
  float tanHigh = std::tan(halfHigh);
  float tanWide = tanHigh * std::max(aspect, 0.1f);
  float tanSpare = 1 / kMargin;
  framing.poseScale = LeastScale(points, false, tanWide * tanSpare, tanHigh * tanSpare);
  framing.freePoseScale = LeastScale(points, true, tanWide * tanSpare, tanHigh * tanSpare);
  float distance = HomeCameraOffset(false).magnitude() * framing.poseScale;
  framing.minCameraZoom = 0.35f * distance;
  framing.maxCameraZoom = 1.6f * distance;
  framing.speedRotation = std::clamp(20 + 10 * framing.poseScale, 25.0f, 60.0f);
  framing.speedZoom = 40 * distance;
  framing.speedMove = distance / 2;
  return framing;
}

}  // namespace rubble
