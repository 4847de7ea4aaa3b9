#include "content/MenuShowcase.h"

#include <fstream>
#include <sstream>

#include "buildings/BuildingPlacement.h"
#include "buildings/BuiltInLevels.h"
#include "camera/CameraMenuZoom.h"
#include "camera/RotationHorizontal.h"
#include "camera/RotationVertical.h"
#include "content/SceneTunables.h"
#include "content/ShowcaseTunables.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "platform/AssetFolder.h"

namespace rubble {

namespace t = tunables;

namespace {

Ref<GameObject> LoadMenuBuilding(Scene& scene, const GameSceneObjects& game, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("showcase: cannot read the menu building " + file + "; the menu shows no building");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<LevelRecord> level = ParseLevelFile(text.str(), file);
  if (!level) return nullptr;
  GameObject& building = scene.CreateTemplate(level->Name);
  const JointSettings joints{level->JointBreakForce, level->JointBreakTorque, 1, 1};
  PlaceBlocks(scene, game.construction.playBlocksDictionary, *level->Building.BlockDataList, joints,
              &building.transform(), level->Name);
  return &building;
}

Camera& MakeMenuCameraRig(Scene& scene, MenuShowcaseObjects& menu) {
  GameObject& pivot = scene.CreateObject("menuCameraRig");
  pivot.transform().SetPosition(t::kMenuPivot);
  pivot.AddComponent<RotationHorizontal>().speed = t::kMenuTurnSpeed;
  GameObject& tilt = scene.CreateObject("menuCameraTilt", &pivot.transform());
  auto& vertical = tilt.AddComponent<RotationVertical>();
  vertical.speed = t::kMenuTiltSpeed;
  vertical.maxAngel = t::kMenuMaxTilt;
  GameObject& cameraObject = scene.CreateObject("menuCamera", &tilt.transform());
  cameraObject.transform().SetLocalPosition({0, 0, t::kMenuStartZoom});
  auto& zoom = cameraObject.AddComponent<CameraMenuZoom>();
  zoom.speed = t::kMenuZoomSpeed;
  zoom.minZoom = t::kMenuMinZoom;
  zoom.maxZoom = t::kMenuMaxZoom;
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = t::kMenuFieldOfView;
  camera.farClipPlane = t::kCameraFar;
  // The play camera's listener is off with its object during the menu: the balls' knocks
  // are heard from here.
  if (scene.GetSystem<AudioSystem>()) cameraObject.AddComponent<AudioListener>();
  cameraObject.SetActive(false);
  menu.menuCameraRig = &pivot;
  return camera;
}

template <size_t N>
std::vector<Ref<GameObject>> MakePoints(Scene& scene, Transform& parent, const char* name,
                                        const std::array<Vector3, N>& places) {
  std::vector<Ref<GameObject>> points;
  for (size_t i = 0; i < N; ++i) {
    GameObject& point = scene.CreateObject(std::string(name) + std::to_string(i), &parent);
    point.transform().SetPosition(places[i]);
    points.push_back(&point);
  }
  return points;
}

}  // namespace

std::string DefaultMenuBuildingFile() { return AssetPath("menu/menu_building.json"); }

MenuShowcaseObjects BuildMenuShowcase(Scene& scene, const GameSceneObjects& game, const std::string& buildingFile) {
  MenuShowcaseObjects menu;
  menu.menuBuilding = LoadMenuBuilding(scene, game, buildingFile);
  menu.menuCamera = &MakeMenuCameraRig(scene, menu);

  GameObject& holder = scene.CreateObject("menuActions");
  holder.SetActive(false);
  auto& actions = holder.AddComponent<MenuActions>();
  actions.shotCoordList = MakePoints(scene, holder.transform(), "shotCoord", t::kLaunchPoints);
  actions.hitCoordList = MakePoints(scene, holder.transform(), "hitCoord", t::kTargetPoints);
  actions.MenuBuilding = menu.menuBuilding;
  actions.MenuCamera = menu.menuCamera;
  if (game.mainCamera) actions.MainCamera = game.mainCamera->GetComponent<Camera>();
  Ref<PoolGO> pool = game.poolGO;
  actions.poolGOScript.SpawnBall = [pool](const Vector3& position, const Quaternion& rotation) -> GameObject* {
    return pool ? pool->SpawnFromPool("sphere", position, rotation) : nullptr;
  };
  actions.poolGOScript.ResetAll = [pool] {
    if (pool) pool->ResetAll();
  };
  actions.shotIntervalMin = t::kShotIntervalMin;
  actions.shotIntervalMax = t::kShotIntervalMax;
  actions.maxShotCount = t::kMaxShotCount;
  actions.maxThrowSpeed = t::kMaxThrowSpeed;
  menu.menuActionsObject = &holder;
  menu.menuActions = &actions;
  return menu;
}

Ref<MusicController> MakeMusicPlayer(Scene& scene) { return MakeMusicPlayer(scene, GameSounds::Shared().music); }

Ref<MusicController> MakeMusicPlayer(Scene& scene, const std::vector<AudioClipPtr>& pieces) {
  GameObject& holder = scene.CreateObject("music");
  holder.SetActive(false);
  auto& source = holder.AddComponent<AudioSource>();
  source.spatialBlend = 0;
  source.priority = 0;
  source.volume = t::kMusicVolume;
  if (auto* audio = scene.GetSystem<AudioSystem>()) source.outputAudioMixerGroup = audio->mixer().FindGroup("Music");
  auto& music = holder.AddComponent<MusicController>();
  music.musicList = pieces;
  holder.SetActive(true);
  return &music;
}

}  // namespace rubble
