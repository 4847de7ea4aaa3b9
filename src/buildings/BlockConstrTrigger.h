#pragma once
// On every template block (construction mode): the selection and overlap state of the block and
// its two indicator children.
//
// Overlap: while the block is selected, every physics step in which another collider stays in
// its trigger sets `stop` anew — true (red marker) for another template block ("buildTag") or
// the ground ("base"), false for anything else; when a "buildTag" or "base" collider leaves, the
// block turns green and free again. A block that is not selected ignores both notifications.
// The flag can therefore lag one physics step behind a move.
//
// Markers: `red` and `green` are children authored with the template (they carry no collider,
// so a ray never hits them); Select/Deselect show and hide them.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

class Collider;

class BlockConstrTrigger : public Component {
 public:
  Ref<GameObject> red;    // shown while the selected block overlaps another template block or the ground
  Ref<GameObject> green;  // shown while the block is selected and free; its name contains "green"
  bool select = false;    // this block is the selected one
  bool stop = false;      // the selected block overlaps

  // Which block this is across undo steps (0 = not yet numbered); kept by the editor history.
  int editorId = 0;

  // select true, green marker shown, red hidden; `stop` cleared until the next physics step.
  void Select();
  // select false, both markers hidden.
  void Deselect();

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  static bool Blocks(const Collider& other);
  void ShowOverlap(bool overlapping);
};

}  // namespace rubble
