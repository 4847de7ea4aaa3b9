#pragma once
// The fixed pieces of the game scene and the remaining templates.
//
// Ground "basePlatform" (tag "base", layer "ground"): a static box whose top is at height 0.
// Kill floor "killFloor" (layer "ground"): a wide static box well below the ground with
//   CheckFallingParts; not drawn.
// Slow-motion zone "slowMotionZone" (layer "Ignore Raycast", so aiming rays pass through): a
//   static trigger box around the building site with SlowTime.
// Earthquake platform "earthquakePlatform" (template): child "earthquake" (tag "earthquake")
//   holds the plate "plane_block" and the part it is hinged to, "quakeBase" (both tagged
//   "earthquake", rigid, on layer "ground"), and the set-up object "earthquakeGenerator"
//   between them (EarthquakeGenerator, searching layer "ground"); child "earthquakeFloor" (tag
//   "base") is the platform's own static ground. Plate and base are held to their place by a
//   spring (GroundSpring) and do not tilt: a shock swings them out along its direction, up or
//   down included, and back, shaking the building on them. The plate's top is at height 0, like the
//   ordinary ground's, and it is large enough for any built-in building.
// Smoke effect "building_parts_with_smoke" (template): a dust cloud and falling debris.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rubble {

GameObject& MakeGround(Scene& scene);
GameObject& MakeKillFloor(Scene& scene);
GameObject& MakeSlowMotionZone(Scene& scene);
GameObject& MakeEarthquakePlatformTemplate(Scene& scene);
GameObject& MakeSmokeEffectTemplate(Scene& scene);

}  // namespace rubble
