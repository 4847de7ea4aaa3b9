#pragma once
// Where the play camera's rig stands and how big its home poses are, for one building.
//
// The rule: the pivot goes to the centre of the building's footprint at its foot. Each home
// pose of CameraRig.h (touch/joystick, and free) is scaled by the least factor at which the
// whole building lies in the view with 10 % of the field to spare on every side, whatever way
// the pivot has been turned about the vertical (the drag keeps its turn from level to level):
// the building is taken as the upright cylinder around its footprint, as tall as it is. The
// narrower of the vertical and horizontal fields of view counts, so a narrow screen frames as
// well as a wide one. The other settings follow the orbit pose's distance D from the pivot:
//   minCameraZoom = 0.35 D and maxCameraZoom = 1.6 D (the home pose sits inside, so the limits
//   leave it alone); speedRotation = 20 + 10 x the orbit scale degrees (and zoom units) per
//   second, held within 25..60: small buildings turn slowly enough to aim, large ones zoom
//   fast enough to cross; speedZoom = 40 D, so that doubling the finger spread moves the
//   camera about half of D at 60 frames a second; the free camera flies D / 2 units a second.
// At 16:9 the 19-block house gets an orbit scale of 0.56 (camera 36 units away, zoom 12..57),
// the 1,008-block skyscraper 3.1 (200 units away, zoom 70..319).
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"

namespace rubble {

struct BuildingBounds {
  Vector3 min, max;
  bool empty = true;
  void Add(const Vector3& point);
};

// The world-space box of the objects' positions, grown by a block's half size. Missing and
// switched-off objects are skipped.
BuildingBounds MeasureBlocks(const std::vector<Ref<GameObject>>& blocks);
// The same over the children of a building's root (a built-in level copy).
BuildingBounds MeasureChildren(const GameObject& root);

struct CameraFraming {
  Vector3 pivot;
  float poseScale = 1;      // touch and joystick modes
  float freePoseScale = 1;  // free mode
  float minCameraZoom = 22, maxCameraZoom = 102;
  float speedRotation = 30, speedZoom = 2560;
  float speedMove = 32;  // of the free camera
};

// `verticalFieldOfView` in degrees, `aspect` = width / height of the screen. An empty building
// keeps the pivot at the origin with the scale-1 poses.
CameraFraming FrameBuilding(const BuildingBounds& bounds, float verticalFieldOfView, float aspect);

}  // namespace rubble
