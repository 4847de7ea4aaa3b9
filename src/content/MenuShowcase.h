#pragma once
// The main menu's attract scene and the background music, as scene content:
//
//   GameSceneObjects game = SceneBuilder::BuildGameScene(scene);
//   MenuShowcaseObjects menu = BuildMenuShowcase(scene, game);
//   MakeMusicPlayer(scene);
//   menu.menuActionsObject->SetActive(true);   // the main menu shows: the showcase runs
//   menu.menuActions->StopShowcase();          // leaving the menu for levels or construction
//
// BuildMenuShowcase makes the menu building template (from its file, placed and joined like a
// level), the menu camera rig (pivot with RotationHorizontal -> tilt with RotationVertical ->
// camera with CameraMenuZoom, a Camera and, when the scene has audio, an AudioListener; the
// camera object starts hidden), the launch and target points, and the MenuActions object,
// switched off, wired to the pool's balls and the two cameras. A missing or damaged building
// file is logged and leaves the showcase without a building.
//
// MakeMusicPlayer makes the object "music": an AudioSource routed to the "Music" mixer group
// (2D, top priority) and a MusicController with the given pieces (the game's three music
// pieces, synthesised on first use, unless told otherwise).
#include <string>
#include <vector>

#include "camera/MenuActions.h"
#include "content/SceneBuilder.h"
#include "engine/render/Camera.h"
#include "ui/MusicController.h"

namespace rubble {

struct MenuShowcaseObjects {
  Ref<GameObject> menuActionsObject;  // switched off until the main menu shows
  Ref<MenuActions> menuActions;
  Ref<GameObject> menuCameraRig;      // the pivot, turning
  Ref<Camera> menuCamera;
  Ref<GameObject> menuBuilding;       // the template (null when its file could not be read)
};

// menu/menu_building.json of the game's assets (platform/AssetFolder.h).
std::string DefaultMenuBuildingFile();

MenuShowcaseObjects BuildMenuShowcase(Scene& scene, const GameSceneObjects& game,
                                      const std::string& buildingFile = DefaultMenuBuildingFile());

Ref<MusicController> MakeMusicPlayer(Scene& scene, const std::vector<AudioClipPtr>& pieces);
Ref<MusicController> MakeMusicPlayer(Scene& scene);

}  // namespace rubble
