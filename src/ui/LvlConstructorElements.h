#pragma once
// One entry of the level list: the hidden preview shown while the level is selected in the
// level panel, the playable template copied for each play, and the block count shown in the
// panel and used to size the fragment pools.
//
// Availability: a shipped level whose file is damaged keeps its place (and so every later
// level keeps its number) but cannot be played: `available` is false, `unavailableMessage`
// says why in a line for the player ("This level's file is damaged; reinstalling the game
// restores it."), `name` comes from the file's name, TemplateLvl and GameLvl are null and
// BlocksCount is 0. The level panel shows the message in place of the preview and no play
// button; PlaceLevel refuses it.
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

struct LvlConstructorElements {
  Ref<GameObject> TemplateLvl;  // live, switched off; SetActive(true) shows it
  Ref<GameObject> GameLvl;      // template; PlaceLevel makes the copy that is played
  std::int32_t BlocksCount = 0;
  std::string name;             // the level's name as its file gives it
  bool available = true;
  std::string unavailableMessage;  // empty while available
};

}  // namespace rubble
