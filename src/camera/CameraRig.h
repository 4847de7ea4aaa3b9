#pragma once
// The camera rig of the play scene: the pivot `midlePoint` at the building, the horizontal rig
// turned about it, the vertical rig tilted about it, and the main camera at the end. Each is the
// parent of the next.
//
// ResetCameraRig puts the rig into the home pose of a control mode (all values local to each
// object's parent; the pivot is left as it is):
//   horizontal rig (0, 8.6, -66.6), no rotation; vertical rig (0, 36.6, 21.3); camera no rotation;
//   free mode: vertical rig not turned, camera at (0, -35, 0)  -> the camera stands at
//     (0, 10.2, -45.3) from the pivot, looking level along +z;
//   the other modes: vertical rig tilted 45 degrees down, camera at its origin  -> the camera
//     stands at (0, 45.2, -45.3) from the pivot, 64 units away, looking at the pivot.
// The local positions are multiplied by the rig's `poseScale` in the touch and joystick modes
// and by `freePoseScale` in the free mode (CameraFraming.h chooses both per building), so one
// pose frames a small house and a skyscraper alike.
//
// The rig hangs from the scene root, apart from every building, platform and body: nothing but
// the player's controls (CameraController, RotateJoystick) and ResetCameraRig moves it. The
// pivot has no parent, so a shaken earthquake platform or a level copy never carries it.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace rubble {

struct CameraRig {
  Ref<GameObject> midlePoint;
  Ref<GameObject> cameraRotationHorizontal;
  Ref<GameObject> cameraRotationVertical;
  Ref<GameObject> mainCamera;
  float poseScale = 1;      // multiplies the home pose's local positions (touch, joystick)
  float freePoseScale = 1;  // the same in the free mode
};

// The camera's place and world rotation in a home pose at scale 1, with the pivot at the
// origin and not turned.
Vector3 HomeCameraOffset(bool free);
Quaternion HomeCameraRotation(bool free);

// Makes the pivot (at `pivot`) and the two rigs, and hangs `mainCamera` from the vertical rig.
CameraRig BuildCameraRig(Scene& scene, GameObject& mainCamera, const Vector3& pivot = Vector3::zero());

// The home pose for the free mode (`free` true) or for the touch and joystick modes. Parts of
// the rig that are missing are skipped.
void ResetCameraRig(const CameraRig& rig, bool free);

}  // namespace rubble
