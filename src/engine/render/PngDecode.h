#pragma once
// PNG bytes back into a picture (stb_image), for pictures that come from files players pass
// around: the size is looked at before anything is decoded, so a small file cannot ask for a
// huge picture.
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace rubble {

// The picture with rows bottom to top (as Image keeps them), RGBA; an empty Image when the
// bytes are not a PNG stb_image can read or either side is above `maxSide` pixels.
Image DecodePng(const std::vector<std::uint8_t>& png, int maxSide = 512);

}  // namespace rubble
