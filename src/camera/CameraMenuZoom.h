#pragma once
// Moves its object back and forth along its own z axis at `speed` world units per real
// second, between turning points: forward until the local z passes `upperTurn` (first
// `maxZoom`, later drawn from [maxZoom - 7, maxZoom]), back until it drops below `lowerTurn`
// (first `minZoom`, later drawn from [minZoom, minZoom + 10]). Put it on the camera object at
// the end of the menu rig, so the camera closes in on the building and draws away again.
//
// In the frame in which the direction changes, the step still goes the old way. Expects
// minZoom + 10 < maxZoom - 7 and speed > 0.
#include "engine/scene/Component.h"

namespace rubble {

class CameraMenuZoom final : public Component {
 public:
  float speed = 2;      // world units per second
  float minZoom = -90;  // local z positions
  float maxZoom = -50;

  // State (read by tests).
  bool block = false;  // true while moving back
  float upperTurn = 0;
  float lowerTurn = 0;
  float currentZ = 0;
  float zoomStep = 0;

  void Start() override;
  void Update() override;
};

}  // namespace rubble
