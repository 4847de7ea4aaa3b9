#pragma once
// The widget gallery: every kind of widget and every icon on one screen, with texts from the
// phrase table (the keys the game's panels use). The toolkit's demo and a visual check:
// `rubble --headless --frames 2 --scene widgets --screenshot g.png`, or in the window with
// `rubble --scene widgets`. Object names are stable, so tests and scripts can find them.
#include <vector>

#include "engine/ui/UiTexture.h"

namespace rubble {

class Scene;
class GameObject;

struct WidgetGallery {
  GameObject* root = nullptr;
  // Every object of the gallery that holds a widget, in building order.
  std::vector<GameObject*> widgets;
};

// Builds the gallery in `scene` (adding a UiSystem and a camera when it has none). `blockPicture`
// (e.g. from MeshPicture) is shown in its picture frame when valid.
WidgetGallery BuildWidgetGallery(Scene& scene, UiTexture blockPicture = {});

}  // namespace rubble
