#include "engine/render/PngDecode.h"

#include <gtest/gtest.h>

#include "engine/render/Screenshot.h"

namespace rubble {
namespace {

// A picture whose every pixel is different, so a flipped or shifted row shows.
Image Gradient(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.rgba.insert(image.rgba.end(), {std::uint8_t(x * 7), std::uint8_t(y * 11), std::uint8_t(x + y), std::uint8_t(255 - x)});
  return image;
}

TEST(PngDecode, GivesBackTheEncodedPictureRowForRow) {
  const Image source = Gradient(37, 21);
  const Image decoded = DecodePng(Screenshot::EncodePng(source));
  ASSERT_EQ(decoded.width, 37);
  ASSERT_EQ(decoded.height, 21);
  EXPECT_EQ(decoded.rgba, source.rgba) << "rows bottom to top, as Image keeps them";
}

// Pictures come in files players pass around: anything but a small PNG is refused whole.
TEST(PngDecode, RefusesWhatIsNotASmallPng) {
  const std::vector<std::uint8_t> good = Screenshot::EncodePng(Gradient(16, 16));
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
  std::vector<std::uint8_t> noise(300);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = std::uint8_t(i * 37 + 11);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int maxSide;
  } cases[] = {
      {"nothing", {}, 512},
      {"half a file", truncated, 512},
      {"noise", noise, 512},
      {"wider than allowed", Screenshot::EncodePng(Gradient(40, 4)), 32},
      {"taller than allowed", Screenshot::EncodePng(Gradient(4, 40)), 32},
  };
  for (const auto& c : cases) EXPECT_TRUE(DecodePng(c.bytes, c.maxSide).empty()) << c.what;
  EXPECT_FALSE(DecodePng(Screenshot::EncodePng(Gradient(32, 32)), 32).empty()) << "the limit itself is allowed";
}

}  // namespace
}  // namespace rubble
