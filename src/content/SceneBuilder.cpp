#include "content/SceneBuilder.h"

#include <string>

#include "buildings/BlockCatalogue.h"
#include "buildings/UniversalBuildingGenerator.h"
#include "content/BlockIcons.h"
#include "content/BlockTemplates.h"
#include "content/BuildingTunables.h"
#include "content/ContentLayers.h"
#include "content/FragmentGroups.h"
#include "content/SceneObjects.h"
#include "content/SceneTunables.h"
#include "content/WeaponTemplates.h"
#include "content/WeaponTunables.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace rubble {

namespace t = tunables;

namespace {

AudioMixerGroup* SfxGroup(Scene& scene) {
  auto* audio = scene.GetSystem<AudioSystem>();
  return audio ? audio->mixer().FindGroup("SFX Sounds") : nullptr;
}

// The order in which a level grows the part-group pools.
constexpr int kGrowOrder[kBlockKindCount] = {0, 1, 2, 4, 3, 5, 10, 7, 6, 9, 8, 11};

GameObject& MakeSun(Scene& scene) {
  GameObject& sun = scene.CreateObject("sun");
  sun.transform().SetRotation(Quaternion::Euler(t::kSunEuler));
  auto& light = sun.AddComponent<Light>();
  light.color = t::kSunColor;
  light.intensity = t::kSunIntensity;
  light.shadowStrength = t::kSunShadowStrength;
  return sun;
}

GameObject& MakeMainCamera(Scene& scene, const Vector3& position, const Vector3& target, float fieldOfView) {
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetPosition(position);
  camera.transform().LookAt(target);
  auto& lens = camera.AddComponent<Camera>();
  lens.fieldOfView = fieldOfView;
  lens.farClipPlane = t::kCameraFar;
  if (scene.GetSystem<AudioSystem>()) camera.AddComponent<AudioListener>();
  return camera;
}

}  // namespace

PhysicsSettings SceneBuilder::GamePhysicsSettings() {
  PhysicsSettings settings;
  settings.solverIterations = t::kSolverIterations;
  return settings;
}

void SceneBuilder::DefineLayers(Scene& scene) {
  DefineGameLayers();
  auto* physics = scene.GetSystem<PhysicsWorld>();
  if (!physics) return;
  for (int layer = 0; layer < Layers::kCount; ++layer) physics->IgnoreLayerCollision(layers::kMeasure, layer);
  // The robot's launch collider only carries the limbs for their first 0.1 s: a carrier of
  // tonnes that met a wall would hit it harder than the ball.
  for (int layer = 0; layer < Layers::kCount; ++layer) physics->IgnoreLayerCollision(layers::kRobotLaunch, layer);
  // The earthquake's base lies under the plate and meets only it and the floor: rubble on its
  // ledge, wedged against frozen pieces, met it at a mass ratio of millions, and the solver
  // shot pieces off at thousands of units a second.
  for (int layer = 0; layer < Layers::kCount; ++layer)
    if (layer != layers::kGround) physics->IgnoreLayerCollision(layers::kQuakeBase, layer);
  // Template blocks only meet each other and the ground (their overlap test reads nothing else).
  for (int layer : {layers::kBricks, layers::kBricksCollider, layers::kParts, layers::kWeapons, layers::kRobot,
                    layers::kRobotLaunch})
    physics->IgnoreLayerCollision(layers::kBuildBlocks, layer);
}

ContentTemplates SceneBuilder::BuildTemplates(Scene& scene) {
  DefineLayers(scene);
  if (!scene.GetSystem<PhysicsWorld>())
    Log::Warning("SceneBuilder: the scene has no PhysicsWorld; add it before building, or the bodies will not simulate");
  AudioMixerGroup* sfx = SfxGroup(scene);
  ContentTemplates templates;
  GameObject& generatorHolder = scene.CreateTemplate("universalBuildingGenerator");
  auto& generator = generatorHolder.AddComponent<UniversalBuildingGenerator>();
  templates.universalBuildingGenerator = &generatorHolder;
  for (int kind = 0; kind < kBlockKindCount; ++kind) {
    BlockKindTemplates& entry = templates.blocks[size_t(kind)];
    entry.templateBlock = &MakeTemplateBlock(scene, kind);
    entry.breakableBlock = &MakeBreakableBlock(scene, kind, false, sfx);
    entry.converterTemplate = &MakeBreakableBlock(scene, kind, true, sfx);
    *generator.TemplateField(kind) = entry.converterTemplate;
    for (int variant = 1; variant <= 3; ++variant) entry.partGroups[size_t(variant - 1)] = &MakePartGroup(scene, kind, variant);
  }
  templates.ball = &MakeBallTemplate(scene);
  templates.rocket = &MakeRocketTemplate(scene, sfx);
  templates.cFour = &MakeCFourTemplate(scene, sfx);
  templates.smokeEffect = &MakeSmokeEffectTemplate(scene);
  templates.robot = &MakeRobotTemplate(scene);
  templates.earthquakePlatform = &MakeEarthquakePlatformTemplate(scene);
  return templates;
}

ConstructionTemplateLists SceneBuilder::MakeConstructionLists(const ContentTemplates& templates) {
  ConstructionTemplateLists lists;
  for (int kind = 0; kind < kBlockKindCount; ++kind) {
    const BlockKindTemplates& entry = templates.blocks[size_t(kind)];
    std::string name(BlockKindName(kind));
    lists.BlocksDictionary.push_back({name, entry.templateBlock});
    lists.playBlocksDictionary.push_back({name, entry.breakableBlock});
    // The picker offers the kinds in catalogue order.
    lists.constrBlocksList.push_back(entry.templateBlock);
    lists.ConstrBlocksSpriteList.push_back(BlockIcon(kind));
    lists.blocksCorrectionList.push_back(PlacementCorrection(kind));
  }
  if (templates.universalBuildingGenerator)
    lists.universalBuildingGeneratorScript = templates.universalBuildingGenerator->GetComponent<UniversalBuildingGenerator>();
  return lists;
}

std::vector<PoolClass> SceneBuilder::MakePoolList(const ContentTemplates& templates) {
  std::vector<PoolClass> pools{
      {"sphere", templates.ball, t::kPoolBalls},
      {"rocket", templates.rocket, t::kPoolRockets},
      {"c4", templates.cFour, t::kPoolCharges},
      {"building_parts_with_smoke", templates.smokeEffect, t::kPoolSmoke},
  };
  for (int kind : kGrowOrder)
    for (int variant = 1; variant <= 3; ++variant)
      pools.push_back({PartGroupKey(BlockKindName(kind), variant), templates.blocks[size_t(kind)].partGroups[size_t(variant - 1)],
                       t::kPoolPartGroups[size_t(variant - 1)]});
  return pools;
}

GameSceneObjects SceneBuilder::BuildGameScene(Scene& scene) {
  GameSceneObjects game;
  game.templates = BuildTemplates(scene);
  game.construction = MakeConstructionLists(game.templates);
  game.allPools = MakePoolList(game.templates);
  game.basePlatform = &MakeGround(scene);
  game.killFloor = &MakeKillFloor(scene);
  game.slowMotionZones.push_back(&MakeSlowMotionZone(scene));
  game.sun = &MakeSun(scene);
  game.mainCamera = &MakeMainCamera(scene, t::kCameraPosition, t::kCameraTarget, t::kCameraFieldOfView);
  // The pool reads its list when it is created, so the list goes in before it is switched on.
  GameObject& pool = scene.CreateObject("pool");
  pool.SetActive(false);
  auto& poolGO = pool.AddComponent<PoolGO>();
  poolGO.allPools = game.allPools;
  pool.SetActive(true);
  game.pool = &pool;
  game.poolGO = &poolGO;
  game.brickLayer = BrickLayerMask();
  return game;
}

void SceneBuilder::BuildCatalogueScene(Scene& scene) {
  if (!scene.GetSystem<PhysicsWorld>()) scene.AddSystem<PhysicsWorld>(GamePhysicsSettings());
  if (!scene.GetSystem<AudioSystem>()) scene.AddSystem<AudioSystem>();  // silent: the blocks carry knock sources
  ContentTemplates templates = BuildTemplates(scene);
  MakeGround(scene);
  MakeSun(scene);
  MakeMainCamera(scene, t::kCatalogueCameraPosition, t::kCatalogueCameraTarget, t::kCatalogueFieldOfView);
  for (int kind = 0; kind < kBlockKindCount; ++kind) {
    const BlockKindTemplates& entry = templates.blocks[size_t(kind)];
    int column = kind % t::kCatalogueColumns, row = kind / t::kCatalogueColumns;
    float x = (float(column) - float(t::kCatalogueColumns - 1) * 0.5f) * t::kCatalogueSpacing;
    float z = float(row) * t::kCatalogueRowGap;
    float height = t::kBlockKinds[size_t(kind)].size.y;
    scene.Instantiate(*entry.breakableBlock, {x, height * 0.5f, z}, Quaternion::identity());
    GameObject& parts = scene.Instantiate(*entry.partGroups[size_t(t::kCatalogueFragmentVariant - 1)],
                                          {x, height * 1.5f + t::kCatalogueFragmentLift, z}, Quaternion::identity());
    // Spread the pieces apart so the cuts show, and hold them still in the air.
    for (Transform* child : parts.transform().children()) {
      child->SetLocalPosition(child->localPosition() * t::kCatalogueExplode);
      if (auto* body = child->gameObject().GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    }
  }
}

}  // namespace rubble
