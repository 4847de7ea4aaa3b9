/*
 * Moves buildings between the store and the scene in both directions. SpawnPreview places stored
 * template blocks; StartGeneration turns them into breakable blocks over several frames, Update
 * activates the results and waits, and CaptureJointsTask writes them with their joints into
 * BlockDataList, which PlayCurrentBuilding can then place directly. SavePrefab joins the same
 * chain from the editing side by first recording the tagged blocks in the scene.
 * CurrentConstructionLvlIndexKey selects the building that preview, play and joint capture work
 * on. Start has to run first, because it sets prefabData.
 */
#include "buildings/ConstructionController.h"

#include <algorithm>
#include <unordered_map>

#include "buildings/BlockCatalogue.h"
#include "buildings/BuildingPlacement.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "records/GameData.h"

namespace rubble {

void ConstructionController::Start() {
  progressClock.Reset();
  spawnedBlocks.clear();
  generatedBlocks.clear();
  capturedTemplates.clear();
  capturedBlocks.clear();
  jointTargets.clear();
  if (services_) {
    prefabData = PrefabData::Load(*services_);
  } else {
    Log::Error("ConstructionController: no record services; construct it with the game's RecordContext. "
               "Buildings are kept in memory only");
    // A store is created only when the shared pointer is still empty, so one that already holds
    // buildings is kept.
    if (!PrefabData::data) PrefabData::data = std::make_shared<PrefabData>();
    prefabData = PrefabData::data;
  }
}

// ---- store helpers ----

std::optional<std::string> ConstructionController::KeyAtCurrentIndex() const {
  return prefabData ? prefabData->KeyAtCurrentIndex() : std::nullopt;
}

int ConstructionController::IndexOfCurrentKey() { return prefabData ? prefabData->IndexOfCurrentKey() : 0; }

// Looks the key up on each call, so the result follows a changed selection. The pointer leads into
// LvlList: fetch it again after buildings are added or removed, and do not hold it across a
// co_await. Null covers no store, an empty key and a key that names nothing.
BuildingData* ConstructionController::CurrentBuilding() {
  if (!prefabData || prefabData->CurrentConstructionLvlIndexKey.empty()) return nullptr;
  return prefabData->LvlList.Find(prefabData->CurrentConstructionLvlIndexKey);
}

void ConstructionController::SaveStore() {
  if (services_ && prefabData) PrefabData::Save(*services_, *prefabData);
}

// The view's record wins over the global one. The result can be null, so callers test it before
// reading editConstruction.
GameData* ConstructionController::SettingsRecord() const {
  if (uiControllerScript && uiControllerScript->constructionRecord()) return uiControllerScript->constructionRecord();
  return GameData::data.get();
}

std::string ConstructionController::UniqueBuildingKey() const {
  // Two buildings made in the same second draw from 99,998 numbers; on a collision draw
  // again rather than refuse the building, and after many misses make the key unique by a
  // counter (a store cannot hold enough buildings to exhaust that).
  auto draw = [this] { return makeBuildingKey ? makeBuildingKey() : PrefabData::NewBuildingKey(); };
  // At most 65 draws: the first and 64 retries. If a generator keeps returning "k" and "k" is
  // taken, the loop below tries "k-2", then "k-3", until a key is free.
  std::string key = draw();
  for (int attempt = 0; attempt < 64 && prefabData->LvlList.Contains(key); ++attempt) key = draw();
  const std::string base = key;
  for (int n = 2; prefabData->LvlList.Contains(key); ++n) key = base + "-" + std::to_string(n);
  return key;
}

// ---- progress and slicing ----

bool ConstructionController::SliceFull() {
  // With generationCoif 5 and the counter at 0, six calls raise it to 6 and return false; the
  // seventh sees 6 > 5 and returns true. The counter is not reset here: the calling task sets it
  // to 0 after its NextFrame, otherwise each later item would take a frame of its own.
  if (generationCoifTmp > generationCoif) return true;
  ++generationCoifTmp;
  return false;
}

// Called once per item, but most calls can return at the first line. With maxMS 500, a call at 500
// ms is ignored and one at 501 ms shows the counter, so the displayed number may jump over items.
// The tasks that use it need progressClock started beforehand.
void ConstructionController::RefreshProgress(int counter, const char* phraseKey) {
  if (progressClock.ElapsedMilliseconds() <= double(maxMS)) return;
  progressClock.Reset();
  if (uiControllerScript) uiControllerScript->ShowConstructionProgress(counter, phraseKey);
  progressClock.Start();
}

void ConstructionController::ShowProgressStatus(bool shown) {
  if (uiControllerScript) uiControllerScript->ShowConstructionStatus(shown);
}

// ---- preview and play ----

void ConstructionController::SpawnPreview() {
  if (!prefabData || prefabData->LvlList.Empty()) return;
  // This only forgets the references; the objects stay in the scene. A caller that may still have
  // a preview listed runs DestroyPreview first, as StartGeneration does.
  currentLvlTmpGo.clear();
  // An empty key means that no building is selected, so the first one becomes current. At(0) is
  // dereferenced, which relies on the check for an empty list above.
  if (prefabData->CurrentConstructionLvlIndexKey.empty()) {
    prefabData->CurrentConstructionLvlIndexKey = prefabData->LvlList.At(0)->first;
    IndexOfCurrentKey();
  }
  const BuildingData* building = CurrentBuilding();
  if (!building) {
    Log::Warning("SpawnPreview: the current building key '" + prefabData->CurrentConstructionLvlIndexKey +
                 "' is not in the store; nothing placed");
    return;
  }
  // Tested before the first Instantiate, so an oversized building places nothing instead of a part
  // of itself.
  if (building->BlockDataTmpList.size() > kMaxBlocksPerBuilding) {
    Log::Error("SpawnPreview: building '" + prefabData->CurrentConstructionLvlIndexKey + "' has " +
               std::to_string(building->BlockDataTmpList.size()) + " template blocks, more than the " +
               std::to_string(kMaxBlocksPerBuilding) + " a building may have; nothing placed");
    return;
  }
  int skipped = 0;
  for (size_t i = 0; i < building->BlockDataTmpList.size(); ++i) {
    const BlockDataTmp& block = building->BlockDataTmpList[i];
    // A name without a catalogue entry is only counted and reported once at the end, while an
    // unplaceable block is logged with its index. Either way the loop goes on, so currentLvlTmpGo
    // can be shorter than BlockDataTmpList and the indices of the two need not match.
    GameObject* original = FindTemplateBlock(BlocksDictionary, block.BlockName);
    if (!original) {
      ++skipped;
      continue;
    }
    if (auto why = UnplaceableBlockReason(block.BlockPosition, block.BlockRotation)) {
      Log::Warning("SpawnPreview: template block " + std::to_string(i) + " ('" + block.BlockName + "') of building '" +
                   prefabData->CurrentConstructionLvlIndexKey + "' is left out: " + *why);
      continue;
    }
    currentLvlTmpGo.emplace_back(
        &scene().Instantiate(*original, ToVector3(block.BlockPosition), ToQuaternion(block.BlockRotation)));
  }
  if (skipped > 0)
    Log::Warning("SpawnPreview: " + std::to_string(skipped) + " template block(s) of building '" +
                 prefabData->CurrentConstructionLvlIndexKey + "' have no catalogue entry and were left out");
}

void ConstructionController::DestroyPreview() {
  if (currentLvlTmpGo.empty()) return;
  // Listed blocks can already be gone, for example destroyed by CaptureTemplatesTask, so each
  // reference is tested before it is used.
  for (Ref<GameObject>& block : currentLvlTmpGo)
    if (block) scene().Destroy(*block);
  currentLvlTmpGo.clear();
}

void ConstructionController::PlayCurrentBuilding() {
  if (!prefabData || prefabData->LvlList.Empty()) return;
  Time::SetTimeScale(0);
  BuildingData* building = CurrentBuilding();
  if (!building) {
    Log::Warning("PlayCurrentBuilding: the current building key '" + prefabData->CurrentConstructionLvlIndexKey +
                 "' is not in the store; nothing placed");
    return;
  }
  // BlockDataList is unset until a joint capture has filled it. Playing such a building starts the
  // generation, which ends in that capture; later plays take the direct path below.
  if (!building->BlockDataList) {
    StartGeneration();
    return;
  }
  DestroyPreview();
  spawnedBlocks.clear();
  JointSettings joints{float(fjBreakForce), float(fjBreakTorque), massScale, connectedMassScale};
  spawnedBlocks = PlaceBlocks(scene(), playBlocksDictionary, *building->BlockDataList, joints, nullptr,
                              prefabData->CurrentConstructionLvlIndexKey);
  PhysicsWorld* physics = scene().GetSystem<PhysicsWorld>();
  if (!physics) return;
  // Gathered once PlaceBlocks has returned, so StartAtRest receives the bodies of the whole
  // building in one call. Null blocks and blocks without a Rigidbody are left out.
  std::vector<Rigidbody*> bodies;
  for (const Ref<GameObject>& block : spawnedBlocks)
    if (Rigidbody* body = block ? block->GetComponent<Rigidbody>() : nullptr) bodies.push_back(body);
  physics->StartAtRest(bodies);
}

void ConstructionController::DestroyBricks() {
  // Goes by the tag and not by generatedBlocks or spawnedBlocks, so it also removes bricks that
  // neither list holds. The lists keep their entries.
  for (GameObject* brick : scene().FindGameObjectsWithTag("brick")) scene().Destroy(*brick);
}

void ConstructionController::LoadPrefab() {
  if (!prefabData || prefabData->LvlList.Empty()) return;
  // Takes the last building in store order, whatever the current key says. The checks match those
  // of SpawnPreview, but blocks that fail them are passed over without a log line.
  const auto* last = prefabData->LvlList.At(prefabData->LvlList.Count() - 1);
  if (last->second.BlockDataTmpList.size() > kMaxBlocksPerBuilding) return;
  for (const BlockDataTmp& block : last->second.BlockDataTmpList)
    if (GameObject* original = FindTemplateBlock(BlocksDictionary, block.BlockName))
      if (!UnplaceableBlockReason(block.BlockPosition, block.BlockRotation))
        scene().Instantiate(*original, ToVector3(block.BlockPosition), ToQuaternion(block.BlockRotation));
}

void ConstructionController::AddeConstructionTest(int n) {
  Ref<GameObject>* structures[] = {&constructionOne, &constructionTwo, &constructionThree};
  // n counts from 1, so 2 reads structures[1]. The check must stay ahead of the indexing, since 0
  // or 4 would read outside the array.
  if (n < 1 || n > 3) return;
  if (GameObject* structure = structures[n - 1]->get()) structure->SetActive(!structure->activeSelf());
}

// ---- generation ----

void ConstructionController::StartGeneration() {
  ShowProgressStatus(true);
  Time::SetTimeScale(0);
  progressClock.Start();
  generationCoifTmp = 0;
  // Template blocks still listed (a preview shown by the construction panel) would otherwise
  // stay behind in the scene once the list is rebuilt.
  DestroyPreview();
  // Refills currentLvlTmpGo from the store. GenerationTask converts just this list, so edits in
  // the scene that were not saved do not reach the result.
  SpawnPreview();
  // The total is the number of blocks that will be converted, so the progress can reach it.
  if (uiControllerScript) uiControllerScript->totalTmpBlocksCount = int(currentLvlTmpGo.size());
  StartTask(GenerationTask());
}

void ConstructionController::ConvertBlock(const GameObject& converterTemplate, Transform& block) {
  ConversionOptions options;  // inactive, frozen, tagged "brick", template block destroyed
  GameObject& made = conversion.ConvertBlock(scene(), converterTemplate, block, options);
  // Update finds the new block through this list; a block missing from it would stay inactive.
  generatedBlocks.emplace_back(&made);
}

Task ConstructionController::GenerationTask() {
  // With nothing to convert, generationFinished is not set, so Update starts no joint capture and
  // the stored BlockDataList is left alone.
  if (currentLvlTmpGo.empty()) {
    ShowProgressStatus(false);
    generationCoifTmp = 0;
    co_return;
  }
  generatedBlocks.clear();
  int counter = 1;
  // The loop works on a copy because it is suspended between slices, and a change to
  // currentLvlTmpGo in the meantime would invalidate its iterators.
  const std::vector<Ref<GameObject>> blocks = currentLvlTmpGo;
  for (const Ref<GameObject>& block : blocks) {
    RefreshProgress(counter, "BuildingGeneration");
    ++counter;
    if (GameObject* t = block.get()) {
      std::optional<int> kind = KindOf(t->name);
      // A block is converted only if its name gives a kind, the generator is wired and the
      // template for that kind is set. TemplateField returns a pointer to the reference, hence the
      // two tests below.
      Ref<GameObject>* field = kind && universalBuildingGeneratorScript
                                   ? universalBuildingGeneratorScript->TemplateField(*kind)
                                   : nullptr;
      if (field && *field) {
        // Neighbouring blocks in the list can use different templates, so the reference points
        // kept from the previous one must not be reused.
        conversion.referencesMeasured = false;
        ConvertBlock(**field, t->transform());
      } else {
        // A block that cannot be converted is still destroyed, so no template block is left among
        // the breakable ones. Only a known kind is logged; an unknown name disappears without a
        // message.
        if (kind)
          Log::Warning("generation: no converter template for '" + t->name +
                       "'; set universalBuildingGeneratorScript and its twelve templates");
        scene().Destroy(*t);
      }
    }
    // Empty references count towards the slice too, so its length depends on list entries and not
    // on conversions.
    if (SliceFull()) {
      co_await NextFrame();
      generationCoifTmp = 0;
    }
  }
  currentLvlTmpGo.clear();
  progressClock.Reset();
  // Hands over to Update. The flags are set after the last slice, so blocks made in different
  // frames become active together.
  generationFinished = true;
  activationPending = true;
  generationCoifTmp = 0;
  co_await NextFrame();
}

void ConstructionController::Update() {
  if (!generationFinished) return;
  // The first update after a generation activates the blocks and returns with settleFrames at 0.
  // The next three raise it to 1, 2 and 3 and return; the one after that reaches 4 and starts the
  // capture. Frames are counted instead of seconds because the game clock stands at scale 0.
  if (activationPending) {
    for (Ref<GameObject>& block : generatedBlocks)
      if (block) block->SetActive(true);
    activationPending = false;
    if (settleFrames < 4) return;
  } else {
    ++settleFrames;
    if (settleFrames < 4) return;
  }
  // Cleared before the task starts; otherwise the next update would begin another wait and a
  // second capture.
  generationFinished = false;
  settleFrames = 0;
  StartTask(CaptureJointsTask());
}

// ---- capture ----

void ConstructionController::SavePrefab(bool regenerate) {
  std::vector<Ref<GameObject>> found;
  for (GameObject* block : scene().FindGameObjectsWithTag("buildTag")) found.emplace_back(block);
  if (uiControllerScript) uiControllerScript->countBlocksTmp = int(found.size());
  progressClock.Start();
  ShowProgressStatus(true);
  // The list is moved into a by-value parameter, so the coroutine owns it. A reference to the
  // local would dangle after the first suspension.
  StartTask(CaptureTemplatesTask(std::move(found), regenerate));
}

Task ConstructionController::CaptureTemplatesTask(std::vector<Ref<GameObject>> found, bool regenerate) {
  // An empty scene stores nothing, so no empty building appears in the list. The view refresh at
  // the end and the optional generation still run.
  if (!found.empty()) {
    int counter = 1;
    capturedTemplates.clear();
    if (uiControllerScript) uiControllerScript->totalTmpBlocksCount = int(found.size());
    for (const Ref<GameObject>& block : found) {
      if (GameObject* o = block.get()) {
        BlockDataTmp record;
        record.BlockName = StoredBlockName(o->name);
        record.BlockPosition = ToRecord(o->transform().position());
        record.BlockRotation = ToRecord(o->transform().rotation());
        capturedTemplates.push_back(std::move(record));
      }
      RefreshProgress(counter, "SavingABuilding");
      ++counter;
      if (SliceFull()) {
        co_await NextFrame();
        generationCoifTmp = 0;
      }
    }
    // The blocks are removed only after all records are taken, because the loop above reads names
    // and transforms over several frames.
    for (const Ref<GameObject>& block : found)
      if (block) scene().Destroy(*block);

    GameData* settings = SettingsRecord();
    // While editConstruction is set, the blocks replace those of the current building; otherwise
    // they become a new one. Both branches clear the flag, so the next save does not overwrite by
    // accident.
    BuildingData* edited = settings && settings->editConstruction ? CurrentBuilding() : nullptr;
    if (settings && settings->editConstruction && !edited)
      Log::Warning("capture: the building being edited ('" + prefabData->CurrentConstructionLvlIndexKey +
                   "') is no longer in the store; the blocks are saved as a new building");
    if (edited) {
      // Only the template list is written here. BlockDataList is replaced later, by
      // CaptureJointsTask at the end of a generation.
      edited->BlockDataTmpList = capturedTemplates;
      settings->editConstruction = false;
    } else {
      if (settings) settings->editConstruction = false;
      std::string key = UniqueBuildingKey();
      BuildingData building;
      building.BlockDataTmpList = capturedTemplates;
      prefabData->LvlList.Add(key, std::move(building));
      // The new building becomes current, so that a generation started below converts it and not
      // the one selected before.
      prefabData->CurrentConstructionLvlIndexKey = key;
      IndexOfCurrentKey();
    }
    SaveStore();
  }
  if (uiControllerScript) uiControllerScript->RefreshConstructionButtons();
  RefreshIfSingleBuilding();
  ShowProgressStatus(false);
  progressClock.Stop();
  generationCoifTmp = 0;
  // Comes after the status, clock and slice counter are closed, because StartGeneration sets the
  // same ones up again.
  if (regenerate) StartGeneration();
  co_await NextFrame();
}

Task ConstructionController::CaptureJointsTask() {
  progressClock.Start();
  std::vector<Ref<GameObject>> found;
  // Maps each brick to its position in found, which is also its index in capturedBlocks. With
  // bricks A, B and C at 0, 1 and 2, a joint on C that is connected to A is stored as 0 in the
  // FJList of record 2.
  std::unordered_map<const GameObject*, int> positionOf;
  for (GameObject* brick : scene().FindGameObjectsWithTag("brick")) {
    positionOf.emplace(brick, int(found.size()));
    found.emplace_back(brick);
  }
  if (uiControllerScript) uiControllerScript->countBlocksTmp = int(found.size());

  if (!found.empty()) {
    int counter = 1;
    capturedBlocks.clear();
    std::vector<bool> lost(found.size(), false);
    int skippedJoints = 0;
    for (size_t p = 0; p < found.size(); ++p) {
      jointTargets.clear();
      BlockData record;
      if (GameObject* o = found[p].get()) {
        for (FixedJoint* joint : o->GetComponents<FixedJoint>()) {
          // Broken joints, joints without a connected body and joints to something not tagged
          // "brick" all end up at positionOf.end() and are counted as skipped.
          Rigidbody* body = joint->broken() ? nullptr : joint->connectedBody();
          auto at = body ? positionOf.find(&body->gameObject()) : positionOf.end();
          if (at == positionOf.end()) {
            ++skippedJoints;  // the stored form can only express joints between captured blocks
            continue;
          }
          jointTargets.push_back(at->second);
        }
        record.BlockName = StoredBlockName(o->name);
        record.BlockPosition = ToRecord(o->transform().position());
        record.BlockRotation = ToRecord(o->transform().rotation());
        // Several joints to the same block are stored once, in order of first appearance: targets
        // 4, 7, 4 become 4, 7.
        for (std::int32_t target : jointTargets)
          if (std::find(record.FJList.begin(), record.FJList.end(), target) == record.FJList.end())
            record.FJList.push_back(target);
      } else {
        lost[p] = true;  // destroyed while the capture ran: dropped below, positions remapped
      }
      // A lost block still adds an empty record. Without it, later records would move up and no
      // longer match the positions already written to FJList.
      capturedBlocks.push_back(std::move(record));
      RefreshProgress(counter, "SavingABuilding");
      ++counter;
      if (SliceFull()) {
        co_await NextFrame();
        generationCoifTmp = 0;
      }
    }
    if (skippedJoints > 0)
      Log::Warning("joint capture: " + std::to_string(skippedJoints) +
                   " joint(s) without a captured connected block were not stored");
    DropLostBlocks(capturedBlocks, lost);
    // Looked up after the last suspension, so the blocks go to whichever building is current now.
    if (BuildingData* building = CurrentBuilding()) {
      building->BlockDataList = capturedBlocks;
      SaveStore();
    } else {
      Log::Warning("joint capture: no current building to store the blocks in");
    }
  }

  if (uiControllerScript) uiControllerScript->RefreshConstructionButtons();
  RefreshIfSingleBuilding();
  ShowProgressStatus(false);
  progressClock.Stop();
  if (uiControllerScript) Time::SetTimeScale(uiControllerScript->PlayerTimeScale());
  // Behind an open construction panel the bricks are swapped for the template preview again;
  // otherwise they stay in the scene.
  if (uiControllerScript && uiControllerScript->ConstructionPanelShown()) {
    DestroyBricks();
    SpawnPreview();
  }
  generationCoifTmp = 0;
  if (uiControllerScript) {
    uiControllerScript->HideBlockChangePanel();
    uiControllerScript->GoToMenu();
  }
  co_await NextFrame();
}

// ---- the building list ----

void ConstructionController::RefreshIfSingleBuilding() {
  // Acts only when the store holds exactly one building and the panel is open. The key is taken
  // from the index again; if the index names nothing it becomes empty, and SpawnPreview then falls
  // back to the first building.
  if (!prefabData || prefabData->LvlList.Count() != 1) return;
  if (!uiControllerScript || !uiControllerScript->ConstructionPanelShown()) return;
  DestroyPreview();
  prefabData->CurrentConstructionLvlIndexKey = KeyAtCurrentIndex().value_or("");
  uiControllerScript->RefreshConstructionInfo();
}

void ConstructionController::DeleteCurrentBuilding() {
  if (!prefabData || prefabData->LvlList.Empty()) return;
  DestroyPreview();
  prefabData->LvlList.Remove(prefabData->CurrentConstructionLvlIndexKey);
  if (!prefabData->LvlList.Empty()) {
    // The selection steps back by one: deleting at index 2 selects index 1. At index 0 it stays,
    // which now names the building that followed.
    if (prefabData->CurrentConstructionLvlIndex > 0) --prefabData->CurrentConstructionLvlIndex;
    prefabData->CurrentConstructionLvlIndexKey = KeyAtCurrentIndex().value_or("");
  } else {
    prefabData->CurrentConstructionLvlIndex = 0;
    prefabData->CurrentConstructionLvlIndexKey.clear();
  }
  if (uiControllerScript) {
    uiControllerScript->RefreshConstructionButtons();
    uiControllerScript->RefreshConstructionInfo();
  }
}

void ConstructionController::ClearAll() {
  // Loads the store first, so this also works when Start has not run. Without services the
  // existing store is emptied, or a new one is made if there is none.
  if (services_) prefabData = PrefabData::Load(*services_);
  if (!prefabData) prefabData = std::make_shared<PrefabData>();
  prefabData->LvlList.Clear();
  prefabData->CurrentConstructionLvlIndexKey.clear();
  prefabData->CurrentConstructionLvlIndex = 0;
  SaveStore();
  DestroyPreview();
  if (uiControllerScript) {
    uiControllerScript->RefreshConstructionInfo();
    uiControllerScript->RefreshConstructionButtons();
  }
}

}  // namespace rubble
