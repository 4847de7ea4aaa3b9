#pragma once
// Construction editing: the selection of template blocks and the transform panel's commands.
//
// The shot controller reads taps while the block-change panel shows and shooting is off, and
// hands each counted tap that hits something on its brickLayer to ConstructionTap; the
// transform panel's buttons and sliders send PushConstruction commands ("x", "y", "z", "mc",
// "ps", "rs", "t+", "t-", "r+", "r-") and press DuplicateBlock and DeleteBlock; the game-flow
// controller forwards its operations of the same names here. The selection list holds the
// template blocks known to the selection, oldest first; its last entry is the selected block.
//
// Undo/Redo step back and forth over the commands that change the building (place, move,
// rotate, duplicate, delete), at most ConstructionHistory::kMaxSteps of them; BeginEditing and
// EndEditing clear the history and the selection.
//
// References (authored with the scene, may be empty in tests): constructionController owns
// currentLvlTmpGo and the template lists; data is the game-flow controller's settings record
// (posSliderVal, rotSliderVal), set by it. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "buildings/BlockConstrTrigger.h"
#include "buildings/ConstructionHistory.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class ConstructionController;
class GameData;
class InputField;
struct KeyPress;
class Slider;
class Text;
class Transform;

class ConstructionEditor final : public Component {
 public:
  // ---- selection state ----
  Ref<BlockConstrTrigger> blockConstrTriggerScript;     // the selected block
  Ref<BlockConstrTrigger> blockConstrTriggerScriptTMP;  // the block selected before
  Ref<BlockConstrTrigger> blockConstrTriggerScriptFind; // a block being moved to the end of the list
  std::vector<Ref<BlockConstrTrigger>> blockConstrTriggerList;
  Ref<ConstructionController> constructionController;

  // ---- transform state ----
  Ref<Transform> movedBlock;
  bool axisX = true, axisY = false, axisZ = false;  // exactly one is set
  bool moveClose = false;                           // side-by-side mode
  float verticalStep = 0;

  // ---- transform panel widgets (authored) ----
  Ref<InputField> positionInput;
  Ref<InputField> rotationInput;
  Ref<Slider> positionSlider;
  Ref<Slider> rotationSlider;
  Ref<Text> positionInputSliderTMP;
  Ref<Text> rotationInputSliderTMP;
  Ref<GameObject> selectXImg, selectYImg, selectZImg, selectMCImg;
  Ref<GameObject> transformControlPanel;
  AudioClipPtr clickSound;  // played on this object's AudioSource before each command
  std::shared_ptr<GameData> data;

  // ---- editing session ----
  // Entering the editor: empty selection, fresh history, panel values from the record.
  void BeginEditing();
  // Leaving it: selection and history dropped.
  void EndEditing();

  // ---- taps (from the shot controller) ----
  // A counted tap that hit `hit` at `point`: with an empty list the transform panel shows; a
  // tap while the selected block overlaps is ignored; otherwise SelectOrAddBlock.
  void ConstructionTap(GameObject& hit, const Vector3& point);
  void SelectOrAddBlock(GameObject& hit, const Vector3& point);
  void SelectNewBlock();
  void CollectBlockTriggers();

  // ---- transform panel ----
  void DuplicateBlock(bool unused = false);
  void DeleteBlock();
  void PushConstruction(std::string_view command);
  void DuplicateOnMove();
  void MoveBy(float dx, float dy, float dz, bool positive);

  // ---- undo ----
  bool Undo();
  bool Redo();

  // ---- desktop keys, while editing ----
  // Delete deletes the selected block, Ctrl+D duplicates, X/Y/Z choose the axis, Right/Up/PageUp
  // send "t+" and Left/Down/PageDown "t-", R and Shift+R send "r+"/"r-", M toggles side by
  // side, Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo. True when the key was the editor's.
  bool HandleKey(const KeyPress& key);
  bool editing() const { return editing_; }
  const ConstructionHistory& history() const { return history_; }

 private:
  // Places a copy of the picker's block at `position`/`rotation`, listed in currentLvlTmpGo.
  BlockConstrTrigger* PlacePickerBlock(const Vector3& position, const Quaternion& rotation);
  bool SelectedOverlaps() const;
  void RecordStep();
  void PlayClick();
  void ShowAxis();
  void ShowMoveClose();
  void WritePositionText();
  void WriteRotationText();
  // The step and angle as the input fields hold them; a text that does not read as a number is
  // replaced by the last good value (shown again).
  float ReadPositionStep();
  float ReadRotationAngle();
  void RemoveFromList(BlockConstrTrigger& block);
  // One step back (Undo) or forth (Redo) through the history.
  bool StepHistory(bool back);

  class EditStep;
  ConstructionHistory history_;
  bool inCommand_ = false;
  bool editing_ = false;
  float lastPositionStep_ = 1;
  float lastRotationAngle_ = 45;
};

}  // namespace rubble
