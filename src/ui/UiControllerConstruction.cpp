// The construction panel (browse, preview, play, edit and delete stored buildings) and the
// editor's controls around ConstructionEditor: the block picker, the transform commands, the
// editor's taps and keys.
#include <string>

#include "buildings/ConstructionController.h"
#include "buildings/ConstructionEditor.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "records/PrefabData.h"
#include "ui/UiController.h"
#include "ui/UniversalHelpPanel.h"
#include "ui/WidgetWiring.h"
#include "weapons/ShotController.h"

namespace rubble {

void UiController::WireConstructionButtons() {
  BindClick(startConstructionBtn, [this] { OpenConstructionPanel(); });
  BindClick(menuFromConstructionBtn, [this] { ConstructionPanelToMenu(); });
  BindClick(selectLeftConstructionLvlBtn, [this] { SelectPreviousBuilding(); });
  BindClick(selectRightConstructionLvlBtn, [this] { SelectNextBuilding(); });
  BindClick(editConstructionBtn, [this] { EditConstruction(); });
  BindClick(changeConstrLeftBtn, [this] { SelectPreviousBlock(); });
  BindClick(changeConstrRightBtn, [this] { SelectNextBlock(); });
  BindClick(constrHelpBtn, [this] { OpenConstructionHelp(); });
  // These three buttons are held as game objects, so their Button component is fetched first. An
  // unset object is skipped.
  auto bindObject = [](const Ref<GameObject>& object, std::function<void()> action) {
    if (object) BindClick(object->GetComponent<Button>(), std::move(action));
  };
  bindObject(PlayConstructionBtn, [this] { PlayStoredBuilding(); });
  bindObject(CreateNewConstructionBtn, [this] { CreateConstruction(); });
  bindObject(DeleteConstructionBtn, [this] { DeleteStoredBuilding(); });
  WireSharingButtons();
}

// ---- the panel ----

void UiController::OpenConstructionPanel() {
  // An optional callback: the menu's showcase is stopped before the cameras and panels change
  // over.
  if (stopShowcase) stopShowcase();
  // Of the three cameras only the selection camera stays on while the panel is open.
  // ConstructionPanelToMenu and CreateConstruction each turn it off again.
  Show(menuCamera, false);
  Show(selectLvlCameraGO, true);
  Show(mainCamera, false);
  Show(MenuPanel, false);
  Show(LvlPanel, false);
  Show(ConstructionPanel, true);
  ShowBuildingInfo();
  RefreshBuildingButtons();
  ShowBannerOrConsent();
}

void UiController::ConstructionPanelToMenu() {
  Show(selectLvlCameraGO, false);
  if (constructionControllerScript) constructionControllerScript->DestroyPreview();
  Show(LvlPanel, false);
  Show(MenuPanel, true);
  Show(menuCamera, true);
  Show(OptionPanel, false);
  Show(JoystickGO, false);
  Show(FPSGO, false);
  Show(ConstructionPanel, false);
  // SelectPreviousBuilding and SelectNextBuilding do not call Save, so a selection changed with
  // the arrows is written here, on the way out of the panel.
  if (services_ && PrefabData::data) PrefabData::Save(*services_, *PrefabData::data);
  Show(MenuActionsScript, true);
  if (constructionControllerScript) constructionControllerScript->DestroyPreview();
  HideBanner();
}

void UiController::SelectPreviousBuilding() {
  PrefabData* store = PrefabData::data.get();
  if (!store || store->LvlList.Empty()) return;
  // The old preview is removed before the selection moves, so it cannot stay on screen beside the
  // details of another building.
  if (constructionControllerScript) constructionControllerScript->DestroyPreview();
  store->PreviousBuilding();
  ShowBuildingInfo();
}

void UiController::SelectNextBuilding() {
  PrefabData* store = PrefabData::data.get();
  // An empty list has nothing to step to, so the panel is left as it is.
  if (!store || store->LvlList.Empty()) return;
  if (constructionControllerScript) constructionControllerScript->DestroyPreview();
  store->NextBuilding();
  ShowBuildingInfo();
}

void UiController::DeleteStoredBuilding() {
  PlayClick(okClick);
  if (!constructionControllerScript) return;
  constructionControllerScript->DeleteCurrentBuilding();  // refreshes the buttons and the counts
  // Saved at once instead of waiting for the panel to close, so a deleted building does not return
  // if the game ends first.
  if (services_ && PrefabData::data) PrefabData::Save(*services_, *PrefabData::data);
}

void UiController::PlayStoredBuilding() {
  PrefabData* store = PrefabData::data.get();
  if (!store || store->LvlList.Empty() || !data) return;
  if (constructionControllerScript) constructionControllerScript->DestroyPreview();
  // Must be set before StartPlay: PrepareCameraForPlay and BeginDestructionMeter read this flag to
  // choose the spawned blocks over the level instance.
  data->playConstruction = true;
  StartPlay();
}

// ---- entering the editor ----

void UiController::CreateConstruction() {
  PlayClick(okClick);
  // Editing is not a round on a stored building, so the flag left by PlayStoredBuilding is cleared
  // before anything below can read it.
  if (data) data->playConstruction = false;
  Show(selectLvlCameraGO, false);
  Show(menuCamera, false);
  Show(mainCamera, true);
  Show(OptionPanel, false);
  Show(ControlPanel, true);
  if (shotControllerScript) shotControllerScript->shotRight = false;
  // Comes before ApplyControlMode, which resets the camera rig: the pose scales of the new framing
  // must already be in cameraRig by then.
  PrepareCameraForConstruction();
  ApplyControlMode();
  ShowDetonationPicture();
  // The editor places blocks: nothing to fire, detonate or tune.
  Show(ChangeWeaponPanel, false);
  ShowWidget(PhysicsOptionBtn, false);
  ShowBoomButton(false);
  Show(ConstructionPanel, false);
  if (constructionControllerScript) constructionControllerScript->DestroyPreview();
  // Fills in the picture and name before the picker is shown below, so it does not open with those
  // of an earlier block.
  ShowPickedBlock();
  ShowWidget(TimeScaleSlider, false);
  Show(timeScalePanel, false);
  ShowWidget(restartPlayBtn, false);
  ShowWidget(replayBtn, false);  // the editor is not recorded: nothing to play back
  ShowWidget(helpBtn, false);  // the editor has its own help on the block picker
  Show(changeConstrBlocksPanel, true);
  if (constructionEditor) {
    // The editor works on the controller's current record, so the record is handed over before
    // editing begins.
    constructionEditor->data = data;
    constructionEditor->BeginEditing();
  }
}

// Uses the whole setup of CreateConstruction, then marks the record as editing a stored building.
// A change to how the editor opens therefore belongs in CreateConstruction and serves both ways
// in.
void UiController::EditConstruction() {
  CreateConstruction();
  if (constructionControllerScript) constructionControllerScript->DestroyPreview();
  ShowBuildingInfo();
  if (data) data->editConstruction = true;
}

// ---- block picker ----

void UiController::SelectNextBlock() {
  PlayClick(okClick);
  PrefabData* store = PrefabData::data.get();
  if (!store || !constructionControllerScript) return;
  // The number of kinds is read from the controller's list on each click, so a block added to that
  // list needs no change here.
  store->NextBlockKind(int(constructionControllerScript->constrBlocksList.size()));
  ShowPickedBlock();
}

void UiController::SelectPreviousBlock() {
  PlayClick(okClick);
  PrefabData* store = PrefabData::data.get();
  if (!store || !constructionControllerScript) return;
  store->PreviousBlockKind(int(constructionControllerScript->constrBlocksList.size()));
  ShowPickedBlock();
}

void UiController::ShowPickedBlock() {
  const PrefabData* store = PrefabData::data.get();
  // Without a store the first block is shown, index 0.
  const int index = store ? store->CurrentBlockIndex : 0;
  if (selectBlockImg) {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. Pictures and
    // names are checked apart: with six pictures and five names, index 5 shows its picture and an
    // empty name.
    const bool pictured = index >= 0 && size_t(index) < constrBlockPictures.size();
    selectBlockImg->texture = pictured ? constrBlockPictures[size_t(index)] : UiTexture{};
  }
  if (selectBlockNameTMP) {
    const bool named = index >= 0 && size_t(index) < constrBlockNameKeys.size();
    // An index outside the list clears the key, so the name of the block picked before does not
    // linger.
    selectBlockNameTMP->key = named ? constrBlockNameKeys[size_t(index)] : std::string();
  }
}

void UiController::OpenConstructionHelp() {
  if (universalHelpPanelScript) universalHelpPanelScript->ShowHelp("ConstrHelpHead", "ConstrHelpBase");
}

// ---- editing ----

void UiController::PushConstruction(const std::string& command) {
  if (constructionEditor) constructionEditor->PushConstruction(command);
}

bool UiController::ConstructionTapsOpen() const {
  const PrefabData* store = PrefabData::data.get();
  // Taps need the store's addBlock switch as well as an open picker. Keys follow a different rule:
  // EditorHasKeys asks whether the editor is editing and ignores addBlock.
  return constructionEditor && Shown(changeConstrBlocksPanel) && store && store->addBlock;
}

void UiController::ConstructionTap(GameObject& hit, const Vector3& point) {
  if (constructionEditor) constructionEditor->ConstructionTap(hit, point);
}

bool UiController::ConstructionKey(const KeyPress& key) {
  // EditorHasKeys is false without an editor, so the short circuit also guards the pointer used
  // after it. The caller gets false when the editor is not taking keys.
  return EditorHasKeys() && constructionEditor->HandleKey(key);
}

}  // namespace rubble
