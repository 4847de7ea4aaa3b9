/*
 * Switches between the three control modes and fits the camera to the building on screen. A mode
 * is kept as flags in the game record; ApplyControlMode turns those flags into check marks, panels
 * and enabled camera scripts, resets the rig and saves the record. The two Prepare methods work
 * out a framing and write it to the rig, the camera controller and the joystick. They should run
 * before ApplyControlMode when both are needed, because the reset works on the same rig.
 */
#include "buildings/ConstructionController.h"
#include "buildings/ConstructionEditor.h"
#include "camera/CameraController.h"
#include "camera/CameraFraming.h"
#include "camera/RotateJoystick.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "ui/UiController.h"

namespace rubble {

namespace {
// 0 free, 1 touch, 2 joystick: exactly one flag set.
void SetModeFlags(GameData& data, int mode) {
  // Mode 1 gives false, true, false. A number outside 0 to 2 would clear all three flags, so both
  // callers check the range first.
  data.controlFree = mode == 0;
  data.controlTouch = mode == 1;
  data.controlJoystick = mode == 2;
}

// The framing of `building` (CameraFraming.h) for the main camera's lens and the screen.
CameraFraming FrameFor(const UiController& ui, const BuildingBounds& building) {
  const Camera* lens = ui.mainCamera ? ui.mainCamera->GetComponent<Camera>() : nullptr;
  // The casts come before the division: 1920 by 1080 gives about 1.78, where whole numbers would
  // give 1.
  return FrameBuilding(building, lens ? lens->fieldOfView : 60.0f, float(Screen::width()) / float(Screen::height()));
}

// The pivot, the home poses' scales and the zoom range and speeds of `framing`.
void UseFraming(UiController& ui, const CameraFraming& framing) {
  if (ui.cameraRig.midlePoint) ui.cameraRig.midlePoint->transform().SetPosition(framing.pivot);
  ui.cameraRig.poseScale = framing.poseScale;
  ui.cameraRig.freePoseScale = framing.freePoseScale;
  if (CameraController* controller = ui.cameraControllerScript.get()) {
    controller->minCameraZoom = framing.minCameraZoom;
    controller->maxCameraZoom = framing.maxCameraZoom;
    controller->speedRotation = framing.speedRotation;
    controller->speedZoom = framing.speedZoom;
  }
  if (ui.rotateJoystickScript) ui.rotateJoystickScript->speedMove = framing.speedMove;
}

}  // namespace

void UiController::ChangeControl(int mode) {
  if (mode < 0 || mode > 2 || !data) return;
  SetModeFlags(*data, mode);
  if (auto* source = GetComponent<AudioSource>(); source && closeClick) source->PlayOneShot(closeClick);
  ApplyControlMode();
}

// The silent form of ChangeControl: no click sound, and the result tells the caller whether the
// mode was accepted.
bool UiController::SetControlMode(int mode) {
  if (mode < 0 || mode > 2 || !data) return false;
  SetModeFlags(*data, mode);
  ApplyControlMode();
  return true;
}

bool UiController::EditorHasKeys() const {
  return constructionEditor && Shown(changeConstrBlocksPanel) && constructionEditor->editing();
}

void UiController::ApplyControlMode() {
  if (!data) return;
  bool free = data->controlFree;
  Show(CheckMarkImgFree, free);
  Show(CheckMarkImgTouch, !free && data->controlTouch);
  // Free wins over touch, and joystick is what remains, so a record with no flag set behaves as
  // joystick mode.
  Show(CheckMarkImgJoystick, !free && !data->controlTouch);
  Show(FreeJoystickControlPanel, free);
  Show(JoystickGO, !free && !data->controlTouch);
  if (cameraControllerScript) {
    cameraControllerScript->data = data;
    // Stopped before the script is switched, so a movement begun in the old mode does not carry
    // on.
    cameraControllerScript->StopMove();
    cameraControllerScript->SetEnabled(!free);
  }
  if (rotateJoystickScript) rotateJoystickScript->SetEnabled(free);
  ResetCameraRig(free);
  if (services_) GameData::Save(*services_, *data);
}

// The `rubble::` prefix is needed: without it the name would find this member instead of the free
// function.
void UiController::ResetCameraRig(bool free) { rubble::ResetCameraRig(cameraRig, free); }

void UiController::PrepareCameraForPlay() {
  if (rotateJoystickScript) rotateJoystickScript->rotationAngel = 0;
  BuildingBounds building;
  if (data && data->playConstruction && constructionControllerScript)
    building = MeasureBlocks(constructionControllerScript->spawnedBlocks);
  else if (levelInstance)
    building = MeasureChildren(*levelInstance);
  if (building.empty) {
    Log::Warning("ui: no building to frame; the camera keeps its pivot");
    return;
  }
  UseFraming(*this, FrameFor(*this, building));
}

void UiController::PrepareCameraForConstruction() {
  if (rotateJoystickScript) rotateJoystickScript->rotationAngel = 0;
  // Uses default bounds and not measured blocks, so the size of an edited building does not change
  // the editor's framing.
  UseFraming(*this, FrameFor(*this, BuildingBounds{}));
}

}  // namespace rubble
