#include "camera/CameraRig.h"

namespace rubble {

namespace {
constexpr Vector3 kHorizontalHome{0, 8.6f, -66.6f};
constexpr Vector3 kVerticalHome{0, 36.6f, 21.3f};
constexpr Vector3 kFreeCameraHome{0, -35, 0};
constexpr float kOrbitTilt = 45;  // degrees down in the touch and joystick modes
}  // namespace

CameraRig BuildCameraRig(Scene& scene, GameObject& mainCamera, const Vector3& pivot) {
  CameraRig rig;
  GameObject& middle = scene.CreateObject("midlePoint");
  middle.transform().SetPosition(pivot);
  GameObject& horizontal = scene.CreateObject("cameraRotationHorizontal", &middle.transform());
  GameObject& vertical = scene.CreateObject("cameraRotationVertical", &horizontal.transform());
  mainCamera.transform().SetParent(&vertical.transform(), false);
  rig.midlePoint = &middle;
  rig.cameraRotationHorizontal = &horizontal;
  rig.cameraRotationVertical = &vertical;
  rig.mainCamera = &mainCamera;
  return rig;
}

Vector3 HomeCameraOffset(bool free) {
  if (free) return kHorizontalHome + kVerticalHome + kFreeCameraHome;
  // The vertical rig's tilt turns nothing under it but the camera, which sits at its origin.
  return kHorizontalHome + kVerticalHome;
}

Quaternion HomeCameraRotation(bool free) { return free ? Quaternion::identity() : Quaternion::Euler(kOrbitTilt, 0, 0); }

void ResetCameraRig(const CameraRig& rig, bool free) {
  float scale = free ? rig.freePoseScale : rig.poseScale;
  if (rig.cameraRotationHorizontal) {
    rig.cameraRotationHorizontal->transform().SetLocalPosition(kHorizontalHome * scale);
    rig.cameraRotationHorizontal->transform().SetLocalRotation(Quaternion::identity());
  }
  if (rig.cameraRotationVertical) {
    rig.cameraRotationVertical->transform().SetLocalPosition(kVerticalHome * scale);
    rig.cameraRotationVertical->transform().SetLocalRotation(free ? Quaternion::identity()
                                                                  : Quaternion::Euler(kOrbitTilt, 0, 0));
  }
  if (rig.mainCamera) {
    rig.mainCamera->transform().SetLocalRotation(Quaternion::identity());
    rig.mainCamera->transform().SetLocalPosition(free ? kFreeCameraHome * scale : Vector3::zero());
  }
}

}  // namespace rubble
