#pragma once
// A physics scene with the game's layers, record services in memory, the game-flow controller
// (tagged "uiController") and builders for pools, blocks and a camera, for the weapon tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ContentLayers.h"
#include "buildings/BlockCatalogue.h"
#include "content/SceneBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "platform/Analytics.h"
#include "platform/Localization.h"
#include "platform/MemoryStorage.h"
#include "records/GameData.h"
#include "records/RecordStorage.h"
#include "records/RecordTestSupport.h"
#include "support/TestWorld.h"
#include "support/UnexpectedErrors.h"
#include "ui/UiController.h"
#include "weapons/PoolGO.h"

namespace rubble::testing {

class WeaponsTest : public ::testing::Test {
 protected:
  explicit WeaponsTest(double frameSeconds = 1.0 / 60.0)
      : world(frameSeconds), physics(world.scene.AddSystem<PhysicsWorld>(SceneBuilder::GamePhysicsSettings())) {
    world.scene.AddSystem<AudioSystem>();
    GameData::data.reset();
    Time::SetTimeScale(1);
    SceneBuilder::DefineLayers(world.scene);
  }
  ~WeaponsTest() override {
    Time::SetTimeScale(1);
    GameData::data.reset();
  }

  // Changes the stored settings record (what the next load of any component reads).
  void EditSettings(const std::function<void(GameData&)>& edit) {
    std::shared_ptr<GameData> record = GameData::Load(services.context);
    edit(*record);
    GameData::Save(services.context, *record);
  }

  // Catalogue index of a kind name.
  static int Kind(std::string_view name) {
    for (int kind = 0; kind < kBlockKindCount; ++kind)
      if (BlockKindName(kind) == name) return kind;
    ADD_FAILURE() << "no kind " << name;
    return 0;
  }

  UiController& MakeUi() {
    // This controller has no levels and no weapon list: its Start says so, as it should.
    ExpectErrorsContaining("ui: the LvlList is empty");
    GameObject& holder = world.Create("uiController");
    holder.tag = "uiController";
    ui = &holder.AddComponent<UiController>(&services.context);
    return *ui;
  }

  PoolGO& MakePool(std::vector<PoolClass> entries) {
    GameObject& holder = world.Create("pool");
    holder.SetActive(false);
    auto& pool = holder.AddComponent<PoolGO>();
    pool.allPools = std::move(entries);
    pool.uiControllerScript = ui;
    holder.SetActive(true);
    return pool;
  }

  GameObject& Ground() {
    GameObject& ground = world.Create("basePlatform");
    ground.tag = "base";
    ground.SetLayer(layers::kGround);
    ground.transform().SetPosition({0, -1, 0});
    ground.AddComponent<BoxCollider>(Vector3{400, 2, 400});
    return ground;
  }

  // A camera tagged "MainCamera" at `position` looking at `target`.
  GameObject& MainCamera(const Vector3& position, const Vector3& target) {
    GameObject& camera = world.Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition(position);
    camera.transform().LookAt(target);
    camera.AddComponent<Camera>();
    camera.AddComponent<AudioListener>();
    return camera;
  }

  // Runs frames until `done` or `maxFrames`; returns the frames run.
  int StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return frame;
      world.Step(1);
    }
    return maxFrames;
  }

  test::RecordWorld services;  // record files in memory
  TestWorld world;
  PhysicsWorld& physics;
  UiController* ui = nullptr;
};

}  // namespace rubble::testing
