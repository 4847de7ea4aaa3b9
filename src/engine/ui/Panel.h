#pragma once
// A background: a rounded rectangle of a colour, or a picture. It takes the touches that land
// on it, so taps on a panel never reach the game. A `modal` panel also takes every touch that
// lands outside it and keeps them from all widgets drawn before it (what it covers), and
// dims the screen behind it.
#include <optional>

#include "engine/core/Color.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/Widget.h"

namespace rubble {

class Panel final : public Widget {
 public:
  Panel();
  Color color;              // UiTheme::kPanel by default
  UiTexture picture;        // drawn over the colour when valid
  bool modal = false;
  bool rim = true;          // a thin lighter outline
  float rounding = -1;      // reference pixels; negative: the theme's

  void Draw(UiCanvas& canvas) override;
};

}  // namespace rubble
