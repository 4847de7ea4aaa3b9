#pragma once
// The camera's on-screen controls of the play screen, built into the play screen's
// ControlPanel (call BuildCameraControlsPanel once the ControlPanel exists; the composition
// does, right after the game's panels) and handed to UiController as JoystickGO and
// FreeJoystickControlPanel:
//   JoystickGO (joystick mode): the six camera buttons in the bottom-left corner, a cross of
//     cameraUpBtn / cameraDownBtn / cameraLeftBtn / cameraRightBtn with cameraPlusBtn and
//     cameraMinusBtn in a column to its left. A press calls RotateTop / RotateBottom /
//     RotateLeft / RotateRight / CameraPlus / CameraMinus of the CameraController, a release
//     StopMove.
//   FreeJoystickControlPanel (free mode): the sticks moveJoystick (bottom left, flies) and
//     rotateJoystick (right, above the time-scale slider: turns and tilts), wired to
//     RotateJoystick.
// Both groups are plain layout objects (no background), so touches between the controls still
// reach the game; both start hidden, and ApplyControlMode shows the one of the mode.
// Screen room, in pixels of the 1920 x 1080 reference: the buttons 35..555 across and 35..395
// up (left of the weapon selector); the sticks 300 across, at 50..350 from the bottom-left
// corner and at 1570..1870 across, 630..930 up (between the time-scale slider and the top
// buttons). In the construction editor (while `editorOpen` answers true) the block picker
// takes the bottom-left corner and the transform panel the right side, so the controls stand
// over the picker (CameraControlsPlacement.h): the buttons 300 higher, 455..815 up; the
// sticks side by side at 50..350 and 390..690 across, 340..640 up.
#include <functional>

#include "camera/CameraController.h"
#include "camera/RotateJoystick.h"
#include "content/CameraControlsPlacement.h"
#include "engine/scene/Scene.h"
#include "engine/ui/VirtualJoystick.h"

namespace rubble {

struct CameraControlsPanel {
  Ref<GameObject> JoystickGO;
  Ref<GameObject> FreeJoystickControlPanel;
  Ref<VirtualJoystick> moveJoystick;
  Ref<VirtualJoystick> rotateJoystick;
  Ref<CameraControlsPlacement> placement;
};

// Needs the scene's UiSystem. `controlPanel` may be null (the groups are then roots).
CameraControlsPanel BuildCameraControlsPanel(Scene& scene, GameObject* controlPanel, CameraController& controller,
                                             RotateJoystick& joystick, std::function<bool()> editorOpen = {});

}  // namespace rubble
