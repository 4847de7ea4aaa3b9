#pragma once
// Tilts its object up and down about its own x axis at `speed` degrees per real second: the
// tilt grows until it passes the turning tilt `tiltTurn` (first `maxAngel`, later a value drawn
// from [maxAngel - 25, maxAngel]), then falls back until it drops just below zero, where the
// angle read back wraps to about 360, and grows again.
//
// Reads the tilt as the x Euler angle of the local rotation (0..360), so the object's parent
// may turn it freely about the vertical. In the frame in which the direction changes, the
// step still goes the old way. Expects 0 < maxAngel <= 90 - 25 / 2 and speed > 0 (a step
// larger than 25 degrees a frame could skip the turn below zero).
#include "engine/scene/Component.h"

namespace rubble {

class RotationVertical final : public Component {
 public:
  float speed = 3;      // degrees per second
  float maxAngel = 30;  // degrees below the horizontal at the first turn

  // State (read by tests).
  bool block = false;  // true while tilting back up
  float tiltTurn = 0;
  float currentTilt = 0;
  float tiltStep = 0;

  void Start() override;
  void Update() override;
};

}  // namespace rubble
