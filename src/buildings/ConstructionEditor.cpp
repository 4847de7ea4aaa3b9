/*
 * Turns taps, panel buttons and keys into changes to the template blocks of a building under
 * construction. HandleKey and the panel both lead to PushConstruction, DuplicateBlock,
 * DeleteBlock, Undo or Redo, while ConstructionTap selects a block or places a new one. The
 * methods share blockConstrTriggerList, whose last entry is the selected block;
 * blockConstrTriggerScript points to the same block, and movedBlock is its transform during a
 * move. Edits run inside an EditStep, which compares snapshots to decide whether there is
 * something to undo. BeginEditing has to come first, since keys are ignored until then.
 */
#include "buildings/ConstructionEditor.h"

#include <algorithm>

#include "buildings/BlockCatalogue.h"
#include "buildings/ConstructionController.h"
#include "buildings/StepText.h"
#include "engine/app/KeyRouter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "records/GameData.h"
#include "records/PrefabData.h"

namespace rubble {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Looks at the hit object and then one level up, no further. Null means the hit belongs to no
// block.
BlockConstrTrigger* TriggerOf(GameObject& hit) {
  if (auto* trigger = hit.GetComponent<BlockConstrTrigger>()) return trigger;
  // A marker child ("green", "red") stands for its block.
  Transform* parent = hit.transform().parent();
  return parent ? parent->gameObject().GetComponent<BlockConstrTrigger>() : nullptr;
}

}  // namespace

// One undoable command: the state before it is remembered when the command changed anything.
// Commands call each other (a side-by-side move duplicates), so only the outermost records.
class ConstructionEditor::EditStep {
 public:
  // outer_ is fixed from inCommand_ before this step sets it, so a step opened inside another does
  // nothing. A side-by-side move therefore gives one undo entry that covers both the copy and its
  // shift.
  explicit EditStep(ConstructionEditor& editor) : editor_(editor), outer_(!editor.inCommand_) {
    if (!outer_ || !editor_.constructionController) return;
    editor_.inCommand_ = true;
    before_ = editor_.history_.Capture(*editor_.constructionController, editor_.blockConstrTriggerList);
  }
  // Runs on every way out of a command, early returns included. A command that changed nothing,
  // such as a move refused at ground level, leaves no entry in the history.
  ~EditStep() {
    if (!outer_ || !editor_.constructionController) return;
    editor_.inCommand_ = false;
    EditorSnapshot after = editor_.history_.Capture(*editor_.constructionController, editor_.blockConstrTriggerList);
    if (!(after == before_)) editor_.history_.Record(std::move(before_));
  }

 private:
  ConstructionEditor& editor_;
  bool outer_;
  EditorSnapshot before_;
};

void ConstructionEditor::BeginEditing() {
  editing_ = true;
  blockConstrTriggerList.clear();
  blockConstrTriggerScript = nullptr;
  blockConstrTriggerScriptTMP = nullptr;
  history_.Clear();
  if (data) {
    // The sliders are set before the Write calls below, which derive the texts and the remembered
    // steps from them. Setting them without notification keeps this from counting as user input.
    if (positionSlider) positionSlider->SetValueWithoutNotify(data->posSliderVal);
    if (rotationSlider) rotationSlider->SetValueWithoutNotify(data->rotSliderVal);
  }
  WritePositionText();
  WriteRotationText();
  ShowAxis();
  ShowMoveClose();
}

void ConstructionEditor::EndEditing() {
  editing_ = false;
  // Deselect needs the references, so it runs before the list is cleared.
  for (Ref<BlockConstrTrigger>& block : blockConstrTriggerList)
    if (block) block->Deselect();
  blockConstrTriggerList.clear();
  blockConstrTriggerScript = nullptr;
  blockConstrTriggerScriptTMP = nullptr;
  movedBlock = nullptr;
  history_.Clear();
  Show(transformControlPanel, false);
}

// ---- taps ----

void ConstructionEditor::ConstructionTap(GameObject& hit, const Vector3& point) {
  // The panel opens with the first tap. After that, a tap is ignored while the selected block
  // overlaps another, so it has to be moved or deleted first.
  if (blockConstrTriggerList.empty())
    Show(transformControlPanel, true);
  else if (SelectedOverlaps())
    return;
  SelectOrAddBlock(hit, point);
}

void ConstructionEditor::SelectOrAddBlock(GameObject& hit, const Vector3& point) {
  // The first tap fills the list with the blocks already in the scene. This has to happen before a
  // new block is placed, or that block would be listed twice: once here and once by
  // SelectNewBlock.
  if (blockConstrTriggerList.empty()) CollectBlockTriggers();
  // A hit without a block trigger counts as free ground, and a new block is placed there.
  BlockConstrTrigger* tapped = hit.tag == "buildTag" || hit.name.find("green") != std::string::npos ? TriggerOf(hit) : nullptr;
  if (!tapped) {
    EditStep step(*this);
    const PrefabData* store = constructionController && constructionController->prefabData
                                  ? constructionController->prefabData.get() : nullptr;
    const int index = store ? store->CurrentBlockIndex : 0;
    // Raises the block by the correction for its kind: a tap at height 0 with a correction of 0.5
    // places it at 0.5. An index outside the list gives no lift.
    float lift = 0;
    if (constructionController && index >= 0 && size_t(index) < constructionController->blocksCorrectionList.size())
      lift = constructionController->blocksCorrectionList[size_t(index)];
    if (BlockConstrTrigger* placed = PlacePickerBlock({point.x, point.y + lift, point.z}, Quaternion::identity())) {
      blockConstrTriggerScript = placed;
      SelectNewBlock();
    }
    return;
  }
  // On the first selection there is no previous block, so the tapped one stands in and the
  // Deselect below has a target.
  if (!blockConstrTriggerScript) blockConstrTriggerScript = tapped;
  blockConstrTriggerScript->Deselect();
  if (!blockConstrTriggerList.empty()) {
    // Moves the tapped block to the end, where the other methods expect the selection: with A, B,
    // C in the list, tapping A gives B, C, A.
    if (blockConstrTriggerList.back().get() != tapped) {
      blockConstrTriggerScriptFind = tapped;
      RemoveFromList(*tapped);
      blockConstrTriggerList.emplace_back(tapped);
    }
    blockConstrTriggerScriptTMP = blockConstrTriggerList.back();
    blockConstrTriggerScriptTMP->Deselect();
  }
  blockConstrTriggerScript = tapped;
  tapped->Select();
}

// Expects blockConstrTriggerScript to be the new block already. The block that was last until now
// is deselected and the new one appended, which keeps the selection at the end of the list.
void ConstructionEditor::SelectNewBlock() {
  if (!blockConstrTriggerScript) return;
  blockConstrTriggerScript->Select();
  if (!blockConstrTriggerList.empty() && blockConstrTriggerList.back().get() != blockConstrTriggerScript.get()) {
    blockConstrTriggerScriptTMP = blockConstrTriggerList.back();
    if (blockConstrTriggerScriptTMP) blockConstrTriggerScriptTMP->Deselect();
  }
  blockConstrTriggerList.push_back(blockConstrTriggerScript);
}

void ConstructionEditor::CollectBlockTriggers() {
  blockConstrTriggerList.clear();
  for (GameObject* block : scene().FindGameObjectsWithTag("buildTag"))
    if (auto* trigger = block->GetComponent<BlockConstrTrigger>()) blockConstrTriggerList.emplace_back(trigger);
}

// ---- transform panel ----

void ConstructionEditor::DuplicateBlock(bool) {
  if (blockConstrTriggerList.empty() || SelectedOverlaps() || !blockConstrTriggerScript) return;
  EditStep step(*this);
  Transform& from = blockConstrTriggerScript->transform();
  // The position and rotation come from the selected block, but the kind is the one chosen in the
  // picker. The copy lies exactly on its source until something moves it.
  if (BlockConstrTrigger* copy = PlacePickerBlock(from.position(), from.rotation())) {
    blockConstrTriggerScript = copy;
    SelectNewBlock();
  }
}

void ConstructionEditor::DeleteBlock() {
  if (!blockConstrTriggerList.empty() && blockConstrTriggerScript) {
    EditStep step(*this);
    BlockConstrTrigger& doomed = *blockConstrTriggerScript;
    // Taken off the list before the new last entry is read, so the selection passes to the block
    // before it: from B, C, A, deleting A selects C.
    RemoveFromList(doomed);
    doomed.Deselect();
    // Off at once (no overlaps, not drawn, not captured); the object goes at the end of the frame.
    doomed.gameObject().SetActive(false);
    scene().Destroy(doomed.gameObject());
    blockConstrTriggerScript = nullptr;
    // The pointer could refer to the block just destroyed.
    movedBlock = nullptr;
    if (!blockConstrTriggerList.empty()) {
      blockConstrTriggerScript = blockConstrTriggerList.back();
      blockConstrTriggerScript->Select();
      return;
    }
  }
  // Reached when no block is left or none was selected; the panel has nothing to act on then.
  Show(transformControlPanel, false);
}

void ConstructionEditor::PushConstruction(std::string_view c) {
  PlayClick();
  const bool moves = c == "t+" || c == "t-" || c == "r+" || c == "r-";
  if (moves) {
    if (!blockConstrTriggerScript) return;
    // Set again for every move, since the selection may have changed since the last one.
    movedBlock = &blockConstrTriggerScript->transform();
  }
  if (c == "x" || c == "y" || c == "z") {
    axisX = c == "x";
    axisY = c == "y";
    axisZ = c == "z";
    ShowAxis();
  } else if (c == "mc") {
    moveClose = !moveClose;
    ShowMoveClose();
  } else if (c == "ps") {
    WritePositionText();
    if (data && positionSlider) data->posSliderVal = positionSlider->value();
  } else if (c == "rs") {
    WriteRotationText();
    if (data && rotationSlider) data->rotSliderVal = rotationSlider->value();
  } else if (c == "r+" || c == "r-") {
    EditStep step(*this);
    const float a = ReadRotationAngle() * (c == "r+" ? 1.0f : -1.0f);
    // With neither X nor Y chosen, the turn goes around Z. The angle is applied in the block's own
    // axes, so earlier rotations change the direction it takes in the world.
    movedBlock->Rotate(axisX ? Vector3{a, 0, 0} : axisY ? Vector3{0, a, 0} : Vector3{0, 0, a}, Space::Self);
  } else if (c == "t+" || c == "t-") {
    EditStep step(*this);
    const bool positive = c == "t+";
    const float d = ReadPositionStep() * (positive ? 1.0f : -1.0f);
    // Read before DuplicateOnMove, because the copy can be of another kind than the block it
    // starts from. The vertical distance thus comes from the original block, while MoveBy looks up
    // the x and z distances for the block that moves.
    if (axisY) verticalStep = SnapStep(StoredBlockName(movedBlock->gameObject().name), "y", positive);
    DuplicateOnMove();
    if (!movedBlock) return;
    if (axisX)
      MoveBy(d, 0, 0, positive);
    else if (axisY)
      MoveBy(0, d, 0, positive);
    else
      MoveBy(0, 0, d, positive);
  }
}

void ConstructionEditor::DuplicateOnMove() {
  // An overlapping block is not copied, but movedBlock stays set, so the move goes on and can
  // bring it out of the overlap.
  if (SelectedOverlaps()) return;
  if (moveClose && movedBlock && movedBlock->position().y >= 0) DuplicateBlock();
  // After a copy the selection is the new block, so that one moves and the original stays in
  // place. If no copy was made, the selected block itself moves.
  movedBlock = blockConstrTriggerScript ? &blockConstrTriggerScript->transform() : nullptr;
}

void ConstructionEditor::MoveBy(float dx, float dy, float dz, bool positive) {
  if (!movedBlock) return;
  // In this mode the typed distance only shows which axis is meant; its size is replaced by the
  // snap step. A typed distance of 0 therefore moves nothing.
  if (moveClose) {
    const std::string name = StoredBlockName(movedBlock->gameObject().name);
    if (dx != 0)
      dx = SnapStep(name, "x", positive);
    else if (dz != 0)
      dz = SnapStep(name, "z", positive);
    if (dy != 0) dy = verticalStep;
  }
  // At height 0.5, a step of -1 would give -0.5 and is refused; from height 1 it ends at 0 and is
  // allowed.
  if (movedBlock->position().y + dy < 0) return;  // no block below ground level
  movedBlock->Translate({dx, dy, dz}, Space::Self);
}

// ---- undo ----

bool ConstructionEditor::Undo() { return StepHistory(true); }

bool ConstructionEditor::Redo() { return StepHistory(false); }

bool ConstructionEditor::StepHistory(bool back) {
  if (!constructionController) return false;
  // The present state is handed to the history, so that the opposite command can return to it.
  EditorSnapshot current = history_.Capture(*constructionController, blockConstrTriggerList);
  EditorSnapshot restore;
  if (!(back ? history_.Undo(std::move(current), restore) : history_.Redo(std::move(current), restore))) return false;
  history_.Restore(*constructionController, restore, blockConstrTriggerList);
  // Restore refills the list, and its last entry becomes the selection again. movedBlock is
  // dropped because it may point to a block from before the restore.
  blockConstrTriggerScript = blockConstrTriggerList.empty() ? Ref<BlockConstrTrigger>() : blockConstrTriggerList.back();
  movedBlock = nullptr;
  return true;
}

// ---- keys ----

bool ConstructionEditor::HandleKey(const KeyPress& key) {
  // The result tells whether the key was used. The comma expressions below return true even when
  // there was nothing to undo, redo or copy.
  if (!editing_ || key.alt) return false;
  const std::string& k = key.name;
  if (key.ctrl) {
    if (k == "Z" && !key.shift) return Undo(), true;
    if (k == "Y" || (k == "Z" && key.shift)) return Redo(), true;
    if (k == "D") return DuplicateBlock(), true;
    // Other Ctrl combinations end here, so Ctrl+X does not switch the axis.
    return false;
  }
  // The arrow and page keys give only the sign; the direction is the axis chosen last. Up moves
  // along X while X is selected.
  static const struct { const char* key; const char* command; } kCommands[] = {
      {"X", "x"}, {"Y", "y"}, {"Z", "z"}, {"M", "mc"},
      {"Right", "t+"}, {"Up", "t+"}, {"PageUp", "t+"},
      {"Left", "t-"}, {"Down", "t-"}, {"PageDown", "t-"},
  };
  if (k == "Delete") return DeleteBlock(), true;
  if (k == "R") return PushConstruction(key.shift ? "r-" : "r+"), true;
  for (const auto& entry : kCommands)
    if (k == entry.key) return PushConstruction(entry.command), true;
  return false;
}

// ---- helpers ----

BlockConstrTrigger* ConstructionEditor::PlacePickerBlock(const Vector3& position, const Quaternion& rotation) {
  if (!constructionController) {
    Log::Warning("buildings: no construction controller: wire ConstructionEditor.constructionController");
    return nullptr;
  }
  const auto& picker = constructionController->constrBlocksList;
  const int index = constructionController->prefabData ? constructionController->prefabData->CurrentBlockIndex : 0;
  // The index must lie within the picker list and the entry must be set; otherwise nothing is
  // placed and callers keep their selection.
  if (index < 0 || size_t(index) >= picker.size() || !picker[size_t(index)]) {
    Log::Warning("buildings: the block picker has no block " + std::to_string(index));
    return nullptr;
  }
  GameObject& copy = scene().Instantiate(*picker[size_t(index)], position, rotation);
  // Listed with the controller, so that DestroyPreview removes the new block along with the
  // others.
  constructionController->currentLvlTmpGo.emplace_back(&copy);
  return copy.GetComponent<BlockConstrTrigger>();
}

bool ConstructionEditor::SelectedOverlaps() const {
  // Only the last entry, the selected block, is tested. An empty list or a dead reference counts
  // as no overlap.
  return !blockConstrTriggerList.empty() && blockConstrTriggerList.back() && blockConstrTriggerList.back()->stop;
}

void ConstructionEditor::PlayClick() {
  if (!clickSound) return;
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clickSound);
}

void ConstructionEditor::ShowAxis() {
  Show(selectXImg, axisX);
  Show(selectYImg, axisY);
  Show(selectZImg, axisZ);
}

void ConstructionEditor::ShowMoveClose() {
  // The distance comes from the snap step in this mode, so the slider and the input for it are
  // locked.
  if (positionSlider) positionSlider->interactable = !moveClose;
  if (positionInput) positionInput->interactable = !moveClose;
  Show(selectMCImg, moveClose);
}

void ConstructionEditor::WritePositionText() {
  if (!positionSlider) return;
  // The slider works in hundredths: 25 gives a step of 0.25. The value is kept as the fallback for
  // ReadPositionStep.
  lastPositionStep_ = positionSlider->value() / 100.0f;
  const std::string text = FormatStep(lastPositionStep_);
  if (positionInput) positionInput->SetTextWithoutNotify(text);
  if (positionInputSliderTMP) positionInputSliderTMP->text = text;
}

void ConstructionEditor::WriteRotationText() {
  if (!rotationSlider) return;
  lastRotationAngle_ = rotationSlider->value();
  const std::string text = FormatStep(lastRotationAngle_);
  if (rotationInput) rotationInput->SetTextWithoutNotify(text);
  if (rotationInputSliderTMP) rotationInputSliderTMP->text = text;
}

// Text that cannot be parsed changes nothing: the last good step is used and written back into the
// field, so the screen shows the distance that is really applied.
float ConstructionEditor::ReadPositionStep() {
  if (!positionInput) return lastPositionStep_;
  if (auto value = ParseStep(positionInput->text()))
    lastPositionStep_ = *value;
  else
    positionInput->SetTextWithoutNotify(FormatStep(lastPositionStep_));
  return lastPositionStep_;
}

float ConstructionEditor::ReadRotationAngle() {
  if (!rotationInput) return lastRotationAngle_;
  if (auto value = ParseStep(rotationInput->text()))
    lastRotationAngle_ = *value;
  else
    rotationInput->SetTextWithoutNotify(FormatStep(lastRotationAngle_));
  return lastRotationAngle_;
}

void ConstructionEditor::RemoveFromList(BlockConstrTrigger& block) {
  auto& list = blockConstrTriggerList;
  // Dead references are dropped along with the given block, so the entry left at the end is one
  // that can be selected.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<BlockConstrTrigger>& b) { return !b || b.get() == &block; }),
             list.end());
}

}  // namespace rubble
