#include "content/CameraControlsPlacement.h"

namespace rubble {

void CameraControlsPlacement::Update() {
  const bool editor = editorOpen && editorOpen();
  if (inEditor_ == editor) return;
  inEditor_ = editor;
  for (const Place& place : places) {
    if (!place.rect) continue;
    const panels::Box& box = editor ? place.editor : place.play;
    place.rect->Place(box.anchor, box.size, box.offset);
  }
}

}  // namespace rubble
