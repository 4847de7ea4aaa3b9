#include "buildings/BlockConstrTrigger.h"

#include "engine/physics/Collider.h"

namespace rubble {

void BlockConstrTrigger::Select() {
  // The overlap is judged anew from the next physics step: a flag left from an earlier
  // selection (notifications are ignored while unselected) must not block the player.
  select = true;
  stop = false;
  if (green) green->SetActive(true);
  if (red) red->SetActive(false);
}

void BlockConstrTrigger::Deselect() {
  select = false;
  if (green) green->SetActive(false);
  if (red) red->SetActive(false);
}

bool BlockConstrTrigger::Blocks(const Collider& other) {
  const std::string& tag = other.gameObject().tag;
  return tag == "buildTag" || tag == "base";
}

void BlockConstrTrigger::ShowOverlap(bool overlapping) {
  stop = overlapping;
  if (green) green->SetActive(!overlapping);
  if (red) red->SetActive(overlapping);
}

void BlockConstrTrigger::OnTriggerStay(Collider& other) {
  if (!select) return;
  if (Blocks(other))
    ShowOverlap(true);
  else
    stop = false;
}

void BlockConstrTrigger::OnTriggerExit(Collider& other) {
  if (!select || !Blocks(other)) return;
  ShowOverlap(false);
}

}  // namespace rubble
