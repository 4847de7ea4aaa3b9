#pragma once
// A game scene with the authored block templates, a construction controller and a game-flow
// controller wired to each other, in-memory record files and a manual clock. The controllers'
// Start (which loads the store) has run when the constructor returns.
#include <string>
#include <vector>

#include "buildings/BlockCatalogue.h"
#include "buildings/BuildingPlacement.h"
#include "buildings/ConstructionController.h"
#include "content/SceneBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"
#include "support/UnexpectedErrors.h"
#include "ui/UiController.h"

namespace rubble::testing {

class BuildingTestWorld {
 public:
  explicit BuildingTestWorld(double frameSeconds = 1.0 / 60.0) : world(frameSeconds) {
    world.scene.AddSystem<PhysicsWorld>(SceneBuilder::GamePhysicsSettings());
    world.scene.AddSystem<AudioSystem>();
    templates = SceneBuilder::BuildTemplates(world.scene);
    lists = SceneBuilder::MakeConstructionLists(templates);

    // This controller has no levels and no weapon list: its Start says so, as it should.
    ExpectErrorsContaining("ui: the LvlList is empty");
    GameObject& uiObject = world.Create("uiController");
    uiObject.tag = "uiController";
    ui = &uiObject.AddComponent<UiController>(&records.context);
    ui->MenuPanel = &Panel("MenuPanel", false);
    ui->ConstructionPanel = &Panel("ConstructionPanel", false);
    ui->changeConstrBlocksPanel = &Panel("changeConstrBlocksPanel", false);
    ui->constructionLoadingStatusTMP = &Panel("constructionLoadingStatusTMP", false);

    GameObject& controllerObject = world.Create("constructionController");
    controller = &controllerObject.AddComponent<ConstructionController>(&records.context);
    static_cast<ConstructionTemplateLists&>(*controller) = lists;
    controller->massScale = 1;
    controller->connectedMassScale = 1;
    controller->uiControllerScript = ui;
    ui->constructionControllerScript = controller;
    world.Step();
  }
  ~BuildingTestWorld() { Time::SetTimeScale(1); }

  GameObject& Panel(const char* name, bool shown) {
    GameObject& panel = world.Create(name);
    panel.SetActive(shown);
    return panel;
  }

  PrefabData& store() { return *controller->prefabData; }
  // The store as the file holds it now.
  std::optional<PrefabData> SavedStore() {
    records.records.encode = false;
    auto loaded = records.records.Load<PrefabData>(PrefabData::kIdentifier);
    return loaded.record;
  }

  // Adds a building to the store under `key` and makes it current.
  BuildingData& AddBuilding(const std::string& key, BuildingData building) {
    store().LvlList.Add(key, std::move(building));
    store().CurrentConstructionLvlIndexKey = key;
    store().IndexOfCurrentKey();
    return *store().LvlList.Find(key);
  }

  // A template block of `kind` placed in the scene, as construction mode places it.
  GameObject& PlaceTemplateBlock(int kind, const Vector3& position, const Quaternion& rotation = Quaternion::identity()) {
    return world.scene.Instantiate(*templates.blocks[size_t(kind)].templateBlock, position, rotation);
  }

  static BlockDataTmp TemplateRecord(int kind, const Vector3& position, const Quaternion& rotation = Quaternion::identity()) {
    BlockDataTmp record;
    record.BlockName = std::string(BlockKindName(kind));
    record.BlockPosition = ToRecord(position);
    record.BlockRotation = ToRecord(rotation);
    return record;
  }

  // Runs frames until the stepped tasks of a capture or generation have handed back to the menu
  // (or `maxFrames` passed). Returns the frames run.
  int RunUntilIdle(int maxFrames = 2000) {
    int frames = 0;
    while (frames < maxFrames && (controller->generationFinished || Busy())) {
      world.Step();
      ++frames;
    }
    return frames;
  }
  bool Busy() const { return ui->constructionLoadingStatusTMP->activeSelf(); }

  rubble::test::RecordWorld records;
  TestWorld world;
  ContentTemplates templates;
  ConstructionTemplateLists lists;
  UiController* ui = nullptr;
  ConstructionController* controller = nullptr;
};

}  // namespace rubble::testing
