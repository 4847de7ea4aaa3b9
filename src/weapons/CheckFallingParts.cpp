#include "weapons/CheckFallingParts.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Transform.h"
#include "weapons/WeaponsHost.h"
#include "weapons/ContactObjects.h"

namespace rubble {

void CheckFallingParts::OnCollisionEnter(const Collision& collision) {
  fallenObject = OtherBodyObject(collision);
  if (!fallenObject) return;
  if (fallenObject->CompareTag("earthquake")) {
    if (uiControllerScript)
      uiControllerScript->SetUpEarthquakePlatform();
    else
      Log::Warning("CheckFallingParts: an earthquake piece fell but no game-flow controller is wired to rebuild the platform");
  } else if (fallenObject->CompareTag("brickPart")) {
    Transform* group = fallenObject->transform().parent();
    (group ? group->gameObject() : *fallenObject).SetActive(false);
  } else {
    fallenObject->SetActive(false);
  }
}

}  // namespace rubble
