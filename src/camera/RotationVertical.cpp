#include "camera/RotationVertical.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace rubble {

namespace {
constexpr float kTurnSpread = 25;    // degrees: how far below maxAngel a later turn may be drawn
constexpr float kWrapAbove = 335;    // angles above this read as "just below zero"
}  // namespace

void RotationVertical::Start() { tiltTurn = maxAngel; }

void RotationVertical::Update() {
  currentTilt = transform().localEulerAngles().x;
  const float step = speed * Time::unscaledDeltaTime();
  if (block) {
    if (currentTilt > tiltTurn + kTurnSpread) {
      block = false;
      tiltTurn = Random::Range(maxAngel - kTurnSpread, maxAngel);
    }
    tiltStep = -step;
  } else {
    if (currentTilt < kWrapAbove && currentTilt > tiltTurn) block = true;
    tiltStep = step;
  }
  transform().Rotate(Vector3{tiltStep, 0, 0}, Space::Self);
}

}  // namespace rubble
