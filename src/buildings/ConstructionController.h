#pragma once
// The construction controller: owns the building store (records/PrefabData.h) and turns stored
// buildings into scene objects.
//   Preview    SpawnPreview places the current building's template blocks (construction panel
//              and editor); DestroyPreview removes them.
//   Play       PlayCurrentBuilding places its breakable blocks in one frame and joins them with
//              fixed joints from the store (fjBreakForce, fjBreakTorque).
//   Generation StartGeneration converts its template blocks into breakable ones, one slice a
//              frame, activates them so their joint probes join them, waits four frames and
//              captures the joints into the store (CaptureJointsTask).
//   Capture    SavePrefab records the template blocks in the scene as a new building (or over
//              the one being edited), saves, and starts the generation.
//
// Time: generation and captures stop the game clock (time scale 0) and spread their items over
// frames: generationCoif + 2 items a frame (7 by default). Progress is refreshed on the wall
// clock, at most once every maxMS milliseconds.
//
// Lifetime: made by the scene builder with the record services, which must outlive the scene.
// The store is loaded in Start. All operations run on the main thread; the game never runs two
// of the stepped tasks at once (they share generationCoifTmp and progressClock).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buildings/BlockConversion.h"
#include "buildings/ConstructionTemplateLists.h"
#include "buildings/ConstructionView.h"
#include "buildings/Stopwatch.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceRef.h"
#include "records/BlockData.h"
#include "records/BlockDataTmp.h"
#include "records/LoadOrCreate.h"
#include "records/PrefabData.h"

namespace rubble {

class GameData;

class ConstructionController final : public Component, public ConstructionTemplateLists {
 public:
  explicit ConstructionController(RecordContext* services = nullptr) : services_(services) {}

  // ---- settings (authored) ----
  std::shared_ptr<PrefabData> prefabData;  // PrefabData::data, set in Start
  InterfaceRef<ConstructionView> uiControllerScript;  // the screens (the game-flow controller)
  std::int32_t maxMS = 500;            // wall-clock milliseconds between two progress refreshes
  std::int32_t generationCoif = 5;     // a slice handles generationCoif + 2 items
  std::int32_t generationCoifTmp = 0;  // items counted in the current slice (shared by the tasks)
  std::int32_t fjBreakForce = 22000;   // break force of every joint of a played user building
  std::int32_t fjBreakTorque = 18000;  // break torque of those joints
  float massScale = 0;                 // mass scale of those joints
  float connectedMassScale = 0;        // connected mass scale of those joints
  std::vector<Ref<GameObject>> currentLvlTmpGo;  // template blocks now in the scene
  Ref<GameObject> constructionOne, constructionTwo, constructionThree;  // test structures
  // Makes the key of a new building; empty: PrefabData::NewBuildingKey (tests replace it).
  std::function<std::string()> makeBuildingKey;

  // ---- state ----
  Stopwatch progressClock;
  std::vector<Ref<GameObject>> spawnedBlocks;    // played user building, in BlockDataList order
  std::vector<Ref<GameObject>> generatedBlocks;  // made by the running generation, inactive
  bool generationFinished = false;
  bool activationPending = false;
  std::int32_t settleFrames = 0;
  std::vector<BlockDataTmp> capturedTemplates;
  std::vector<BlockData> capturedBlocks;
  std::vector<std::int32_t> jointTargets;
  BlockConversion conversion;  // reference points of the converter template being used

  // ---- operations ----
  void Start() override;
  // The settle wait of a finished generation (every frame).
  void Update() override;

  void SpawnPreview();
  void DestroyPreview();
  void PlayCurrentBuilding();
  void StartGeneration();
  void DestroyBricks();
  // Places the template blocks of the last building without listing them in currentLvlTmpGo.
  void LoadPrefab();
  // n = 1, 2, 3 toggles constructionOne, constructionTwo, constructionThree.
  void AddeConstructionTest(int n);
  // Converts template block `block` with converter template `converterTemplate`: appends an
  // inactive, frozen breakable block to generatedBlocks; `block` goes at the end of the frame.
  void ConvertBlock(const GameObject& converterTemplate, Transform& block);

  void SavePrefab(bool regenerate);
  Task CaptureTemplatesTask(std::vector<Ref<GameObject>> found, bool regenerate);
  Task CaptureJointsTask();
  Task GenerationTask();
  void RefreshIfSingleBuilding();
  void DeleteCurrentBuilding();
  void ClearAll();

  // Index and key operations on prefabData. The construction panel's navigation rules are
  // PrefabData::PreviousBuilding, NextBuilding, PreviousBlockKind, NextBlockKind and
  // SelectOnlyBuilding (records/PrefabData.h); the panel passes constrBlocksList.size().
  std::optional<std::string> KeyAtCurrentIndex() const;
  int IndexOfCurrentKey();

  // The current building, or null when the key names none.
  BuildingData* CurrentBuilding();
  RecordContext* services() const { return services_; }

 private:
  // The slice rule after one item: true when the slice is full and the task must wait.
  bool SliceFull();
  // The progress refresh check with the item counter.
  void RefreshProgress(int counter, const char* phraseKey);
  void ShowProgressStatus(bool shown);
  void SaveStore();
  GameData* SettingsRecord() const;
  // A building key not yet in the store.
  std::string UniqueBuildingKey() const;

  RecordContext* services_;
};

}  // namespace rubble
