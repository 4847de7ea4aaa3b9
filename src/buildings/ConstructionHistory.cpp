#include "buildings/ConstructionHistory.h"

#include <algorithm>
#include <map>

#include "buildings/BlockCatalogue.h"
#include "buildings/BlockConstrTrigger.h"
#include "buildings/ConstructionController.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace rubble {

EditorSnapshot ConstructionHistory::Capture(ConstructionController& controller,
                                            const std::vector<Ref<BlockConstrTrigger>>& selection) {
  EditorSnapshot snapshot;
  for (const Ref<GameObject>& object : controller.currentLvlTmpGo) {
    // Deleted blocks are switched off at once and destroyed at the end of the frame.
    if (!object || !object->activeSelf()) continue;
    auto* trigger = object->GetComponent<BlockConstrTrigger>();
    if (!trigger) continue;
    if (trigger->editorId == 0) trigger->editorId = NextId();
    Transform& t = object->transform();
    snapshot.blocks.push_back({trigger->editorId, StoredBlockName(object->name), t.position(), t.rotation()});
  }
  for (const Ref<BlockConstrTrigger>& entry : selection)
    if (entry && entry->gameObject().activeSelf()) snapshot.selection.push_back(entry->editorId);
  return snapshot;
}

void ConstructionHistory::Restore(ConstructionController& controller, const EditorSnapshot& snapshot,
                                  std::vector<Ref<BlockConstrTrigger>>& selection) {
  std::map<int, BlockConstrTrigger*> existing;
  for (const Ref<GameObject>& object : controller.currentLvlTmpGo) {
    if (!object || !object->activeSelf()) continue;
    if (auto* trigger = object->GetComponent<BlockConstrTrigger>(); trigger && trigger->editorId != 0)
      existing[trigger->editorId] = trigger;
  }
  std::map<int, BlockConstrTrigger*> restored;
  for (const EditorBlockState& block : snapshot.blocks) {
    if (auto found = existing.find(block.id); found != existing.end()) {
      found->second->transform().SetPositionAndRotation(block.position, block.rotation);
      restored[block.id] = found->second;
      existing.erase(found);
      continue;
    }
    GameObject* original = FindTemplateBlock(controller.BlocksDictionary, block.kindName);
    if (!original) {
      Log::Warning("buildings: undo cannot make a \"" + block.kindName + "\" again: no such template block");
      continue;
    }
    GameObject& copy = controller.scene().Instantiate(*original, block.position, block.rotation);
    controller.currentLvlTmpGo.emplace_back(&copy);
    if (auto* trigger = copy.GetComponent<BlockConstrTrigger>()) {
      trigger->editorId = block.id;
      restored[block.id] = trigger;
    }
  }
  for (auto& [id, trigger] : existing) {
    trigger->Deselect();
    trigger->gameObject().SetActive(false);
    controller.scene().Destroy(trigger->gameObject());
  }
  selection.clear();
  for (auto& [id, trigger] : restored) trigger->Deselect();
  for (int id : snapshot.selection)
    if (auto found = restored.find(id); found != restored.end()) selection.emplace_back(found->second);
  if (!selection.empty()) selection.back()->Select();
}

void ConstructionHistory::Record(EditorSnapshot before) {
  undo_.push_back(std::move(before));
  if (undo_.size() > kMaxSteps) undo_.pop_front();
  redo_.clear();
}

bool ConstructionHistory::Undo(EditorSnapshot current, EditorSnapshot& restore) {
  if (undo_.empty()) return false;
  restore = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(std::move(current));
  return true;
}

bool ConstructionHistory::Redo(EditorSnapshot current, EditorSnapshot& restore) {
  if (redo_.empty()) return false;
  restore = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(std::move(current));
  return true;
}

void ConstructionHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace rubble
