#include "buildings/HideCollider.h"

namespace rubble {

void HideCollider::OnTriggerEnter(Collider&) { StartTask(HideAfterDelay(kHideDelay)); }

Task HideCollider::HideAfterDelay(float seconds) {
  co_await Seconds(seconds);
  if (houseCollider) houseCollider->SetActive(false);
  gameObject().SetActive(false);
}

}  // namespace rubble
