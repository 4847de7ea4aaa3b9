#include "engine/render/PngDecode.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace rubble {

Image DecodePng(const std::vector<std::uint8_t>& png, int maxSide) {
  Image image;
  if (png.empty() || png.size() > std::size_t(INT_MAX)) return image;
  const int length = int(png.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(png.data(), length, &width, &height, &channels)) return image;
  if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return image;
  stbi_uc* pixels = stbi_load_from_memory(png.data(), length, &width, &height, &channels, 4);
  if (!pixels) return image;
  image.width = width;
  image.height = height;
  image.rgba.resize(std::size_t(width) * height * 4);
  const std::size_t rowBytes = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.rgba[std::size_t(height - 1 - y) * rowBytes], pixels + std::size_t(y) * rowBytes, rowBytes);
  stbi_image_free(pixels);
  return image;
}

}  // namespace rubble
