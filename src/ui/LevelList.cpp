/*
 * Turns level files into list entries, and a chosen entry into a live level. The blocks of a
 * readable level are placed once, under a template; the preview is derived from that template, and
 * each play instantiates it again. A level's position in the list is its number, so entries must
 * stay in file order, with damaged levels included.
 */
#include "ui/LevelList.h"

#include "buildings/BuildingPlacement.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace rubble {

namespace {

// The look of each placed block, without its body, colliders or behaviours.
GameObject& MakePreview(Scene& scene, const GameObject& playable) {
  GameObject& preview = scene.CreateObject(playable.name + " preview");
  for (Transform* child : playable.transform().children()) {
    const GameObject& block = child->gameObject();
    const MeshFilter* filter = block.GetComponent<MeshFilter>();
    const MeshRenderer* renderer = block.GetComponent<MeshRenderer>();
    // A block without a mesh or a renderer has nothing to show, so the preview leaves it out.
    if (!filter || !renderer) continue;
    GameObject& look = scene.CreateObject(block.name, &preview.transform());
    look.SetLayer(block.layer());
    // Local poses are copied because the new parent is the preview's root: the blocks keep their
    // layout relative to it.
    look.transform().SetLocalPosition(child->localPosition());
    look.transform().SetLocalRotation(child->localRotation());
    look.transform().SetLocalScale(child->localScale());
    look.AddComponent<MeshFilter>(filter->sharedMesh());
    look.AddComponent<MeshRenderer>(*renderer);
  }
  // The preview is an object of the live scene, so it would be visible from loading on if it were
  // not switched off here.
  preview.SetActive(false);
  return preview;
}

}  // namespace

LvlConstructorElements MakeLevelEntry(Scene& scene, const std::vector<TemplateBlocks>& playBlocksDictionary,
                                      const LevelRecord& level) {
  GameObject& playable = scene.CreateTemplate(level.Name);
  const JointSettings joints{level.JointBreakForce, level.JointBreakTorque, 1, 1};
  // The record must carry a BlockDataList, since it is dereferenced here. The blocks become
  // children of the template, which is where MakePreview looks for them, so this has to come
  // before the preview is made.
  std::vector<Ref<GameObject>> placed = PlaceBlocks(scene, playBlocksDictionary, *level.Building.BlockDataList,
                                                    joints, &playable.transform(), level.Name);
  LvlConstructorElements entry;
  entry.GameLvl = &playable;
  entry.TemplateLvl = &MakePreview(scene, playable);
  entry.BlocksCount = level.BlocksCount;
  entry.name = level.Name;
  return entry;
}

std::vector<LvlConstructorElements> LoadLevelList(Scene& scene, const std::vector<TemplateBlocks>& playBlocksDictionary,
                                                  const std::string& folder) {
  std::vector<LvlConstructorElements> levels;
  for (const BuiltInLevelFile& file : LoadBuiltInLevelFiles(folder)) {
    if (file.level) {
      levels.push_back(MakeLevelEntry(scene, playBlocksDictionary, *file.level));
      continue;
    }
    // The template references and the block count keep their defaults, null and 0; only the name
    // and the message are filled in.
    LvlConstructorElements unavailable;
    unavailable.name = LevelNameFromFile(file.path);
    unavailable.available = false;
    unavailable.unavailableMessage = "This level's file is damaged (" + file.problem +
                                     "); reinstalling the game restores it.";
    levels.push_back(std::move(unavailable));
  }
  return levels;
}

GameObject* PlaceLevel(Scene& scene, const std::vector<LvlConstructorElements>& levels, int index) {
  // Tested before the general case: an unavailable level has a null GameLvl too, and would
  // otherwise be logged as a level that does not exist. This message counts from 1, so index 3 is
  // reported as level 4, while the one below gives the index as passed.
  if (index >= 0 && index < int(levels.size()) && !levels[size_t(index)].available) {
    Log::Error("level " + std::to_string(index + 1) + " (" + levels[size_t(index)].name +
               ") is unavailable: " + levels[size_t(index)].unavailableMessage);
    return nullptr;
  }
  if (index < 0 || index >= int(levels.size()) || !levels[size_t(index)].GameLvl) {
    Log::Error("no built-in level " + std::to_string(index) + " (there are " + std::to_string(levels.size()) +
               ", counted from 0)");
    return nullptr;
  }
  GameObject& level = scene.Instantiate(*levels[size_t(index)].GameLvl);
  // Done in the same call as the copying, so no physics step comes between. Without a physics
  // world the copy is still returned.
  if (PhysicsWorld* physics = scene.GetSystem<PhysicsWorld>())
    physics->StartAtRest(level.GetComponentsInChildren<Rigidbody>());
  return &level;
}

}  // namespace rubble
