#pragma once
// On the trigger shell around a generated building. Every collider entering the shell starts a
// wait of one second of game time; the first wait to end switches off the building's house
// collider and the shell itself (which stops the other waits). The building generator adds the
// component and sets houseCollider.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class HideCollider : public Component {
 public:
  static constexpr float kHideDelay = 1.0f;  // game seconds from an entry

  Ref<GameObject> houseCollider;

  void OnTriggerEnter(Collider& other) override;

 private:
  Task HideAfterDelay(float seconds);
};

}  // namespace rubble
