#pragma once
// The game's icons, drawn by our own code as vector shapes (see Icon.cpp): no image files.
#include <string_view>

#include "engine/core/Color.h"
#include "engine/ui/UiRect.h"

namespace rubble {

class UiCanvas;

enum class Icon {
  Ball,
  Rocket,
  C4,
  Earthquake,
  Robot,
  SoundOn,
  SoundOff,
  Left,
  Right,
  Up,
  Down,
  Plus,
  Minus,
  Play,
  Restart,
  Menu,
  Settings,
  Help,
  Close,
  Check,
  Pause,
  Replay,
  Build,
};

inline constexpr int kIconCount = int(Icon::Build) + 1;

// "Ball", "Rocket", ... as written in the enum.
std::string_view IconName(Icon icon);
// Draws `icon` centred in the largest square of `rect`, in `color`.
void DrawIcon(UiCanvas& canvas, Icon icon, const UiRect& rect, const Color& color);

}  // namespace rubble
