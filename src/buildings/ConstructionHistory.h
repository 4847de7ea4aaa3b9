#pragma once
// Undo and redo for construction editing. Before each editing command (place, move, rotate,
// duplicate, delete) the editor records a snapshot of the template blocks and of the selection;
// Undo puts the scene back as the snapshot says and Redo replays what was undone.
//
// A snapshot holds, for every template block that exists, its editor id (BlockConstrTrigger::
// editorId, given on first capture), its stored kind name and its world pose; and the selection
// list by id, oldest first (the last one selected). Restoring keeps the blocks that still exist
// (their pose is set), makes the missing ones again from the template lists with their old ids,
// and destroys those the snapshot does not hold. So a block keeps its id through any number of
// undo and redo steps, and the selection is restored with it.
//
// Bounded: at most kMaxSteps steps are kept (the oldest dropped). Cleared when the editor is
// left. Main thread only.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"

namespace rubble {

class BlockConstrTrigger;
class ConstructionController;

struct EditorBlockState {
  int id = 0;
  std::string kindName;  // stored block name, a key of BlocksDictionary
  Vector3 position;
  Quaternion rotation;
  bool operator==(const EditorBlockState&) const = default;
};

struct EditorSnapshot {
  std::vector<EditorBlockState> blocks;
  std::vector<int> selection;  // ids, oldest first; the last is the selected block
  bool operator==(const EditorSnapshot&) const = default;
};

class ConstructionHistory {
 public:
  static constexpr std::size_t kMaxSteps = 200;

  // The template blocks of `controller` (its currentLvlTmpGo that still exist) and the selection.
  EditorSnapshot Capture(ConstructionController& controller, const std::vector<Ref<BlockConstrTrigger>>& selection);
  // Puts the scene back as `snapshot` says; `selection` is rebuilt from its ids and the selected
  // block (the last) is marked selected, the others not. Blocks made again are appended to the
  // controller's currentLvlTmpGo.
  void Restore(ConstructionController& controller, const EditorSnapshot& snapshot,
               std::vector<Ref<BlockConstrTrigger>>& selection);

  // Remembers the state before a command; the redo steps are dropped.
  void Record(EditorSnapshot before);
  // The state to go back to, after remembering `current` for Redo; false when there is none.
  bool Undo(EditorSnapshot current, EditorSnapshot& restore);
  bool Redo(EditorSnapshot current, EditorSnapshot& restore);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  std::size_t undoSteps() const { return undo_.size(); }
  void Clear();

 private:
  int NextId() { return ++lastId_; }

  std::deque<EditorSnapshot> undo_;
  std::deque<EditorSnapshot> redo_;
  int lastId_ = 0;
};

}  // namespace rubble
