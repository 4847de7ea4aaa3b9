#pragma once
// Moves the camera's on-screen controls between their places on the play screen and in the
// construction editor, whose block picker takes the bottom-left corner and whose transform
// panel takes the right side: while `editorOpen` answers true every control stands at its
// editor box, otherwise at its play box (reference pixels, PanelKit.h's Box). It looks each
// frame and moves the controls only when the answer changes. Put it on an object that stays
// switched on; controls that are gone are skipped.
#include <functional>
#include <optional>
#include <vector>

#include "content/PanelKit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace rubble {

class CameraControlsPlacement final : public Component {
 public:
  struct Place {
    Ref<RectTransform> rect;
    panels::Box play, editor;
  };
  std::vector<Place> places;
  std::function<bool()> editorOpen;  // empty: always the play boxes

  void Update() override;

 private:
  std::optional<bool> inEditor_;  // where the controls stand now; nothing before the first frame
};

}  // namespace rubble
