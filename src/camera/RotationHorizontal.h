#pragma once
// Turns its object about its own vertical axis at `speed` degrees per real second, every
// frame: the endless turn of the menu camera around the menu building. Unscaled time, so slow
// motion left over from play never slows the menu.
#include "engine/scene/Component.h"

namespace rubble {

class RotationHorizontal final : public Component {
 public:
  float speed = 6;  // degrees per second; negative turns the other way

  void Update() override;
};

}  // namespace rubble
