#pragma once
// The kill floor below the level: whatever falls onto it is switched off. A fragment takes its
// whole part group with it; a piece of the earthquake platform makes the game-flow controller
// rebuild (or remove) the platform instead; anything else (blocks, balls, rockets, charges,
// robot limbs) is switched off itself.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceRef.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponsHost.h"

namespace rubble {


class CheckFallingParts : public Component {
 public:
  InterfaceRef<WeaponsHost> uiControllerScript;  // authored: the game-flow controller
  Ref<GameObject> fallenObject;          // the last object that landed

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
