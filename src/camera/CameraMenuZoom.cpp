#include "camera/CameraMenuZoom.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace rubble {

namespace {
constexpr float kUpperSpread = 7;   // a later forward turn stops up to this short of maxZoom
constexpr float kLowerSpread = 10;  // a later backward turn stops up to this short of minZoom
}  // namespace

void CameraMenuZoom::Start() {
  upperTurn = maxZoom;
  lowerTurn = minZoom;
}

void CameraMenuZoom::Update() {
  currentZ = transform().localPosition().z;
  const float step = speed * Time::unscaledDeltaTime();
  if (block) {
    if (currentZ < lowerTurn) {
      block = false;
      upperTurn = Random::Range(maxZoom - kUpperSpread, maxZoom);
    }
    zoomStep = -step;
  } else {
    if (currentZ > upperTurn) {
      block = true;
      lowerTurn = Random::Range(minZoom, minZoom + kLowerSpread);
    }
    zoomStep = step;
  }
  // Along its own z axis, worked out in the parent's frame: going through world space and
  // back would let rounding drift the camera sideways over minutes of menu.
  Transform& t = transform();
  t.SetLocalPosition(t.localPosition() + t.localRotation() * Vector3{0, 0, zoomStep});
}

}  // namespace rubble
