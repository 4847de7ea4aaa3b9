#pragma once
// The built-in level list, made from the level files (buildings/BuiltInLevels.h):
//
//   std::vector<LvlConstructorElements> levels =
//       LoadLevelList(scene, game.construction.playBlocksDictionary);
//   GameObject* level = PlaceLevel(scene, levels, k);   // level k, counted from 0
//
// Each level's playable template GameLvl is a template root "<name>" (at the origin) whose
// children are the breakable blocks of the level, placed from the play templates of their
// kinds and joined with fixed joints as the file lists them, with the limits its joint probes
// gave them when it was authored. PlaceLevel copies it into the live scene, at rest: every
// block starts asleep, so the level stands exactly as authored until something strikes it
// (a struck block wakes every block joined to it or touching it). Destroying the copy removes
// the whole level. TemplateLvl is a live, switched-off object of plain meshes (no
// bodies), so showing the preview never disturbs anything.
//
// Call after the block templates exist and before the first frame (or between frames).
#include <string>
#include <vector>

#include "buildings/BuiltInLevels.h"
#include "buildings/TemplateBlocks.h"
#include "engine/scene/Scene.h"
#include "ui/LvlConstructorElements.h"

namespace rubble {

LvlConstructorElements MakeLevelEntry(Scene& scene, const std::vector<TemplateBlocks>& playBlocksDictionary,
                                      const LevelRecord& level);

std::vector<LvlConstructorElements> LoadLevelList(Scene& scene, const std::vector<TemplateBlocks>& playBlocksDictionary,
                                                  const std::string& folder = DefaultLevelFolder());

// One entry per level file, in level order: damaged files give unavailable entries
// (ui/LvlConstructorElements.h) so that numbering never shifts.
//
// A live copy of level `index`'s GameLvl; null (logged) when there is no such level or it is
// unavailable.
GameObject* PlaceLevel(Scene& scene, const std::vector<LvlConstructorElements>& levels, int index);

}  // namespace rubble
