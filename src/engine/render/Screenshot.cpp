#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace rubble {

namespace {

// Our rows run bottom to top; picture files start at the top.
std::vector<std::uint8_t> TopRowFirst(const Image& image) {
  std::size_t rowBytes = std::size_t(image.width) * 4;
  std::vector<std::uint8_t> flipped(image.rgba.size());
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&flipped[std::size_t(image.height - 1 - y) * rowBytes], &image.rgba[std::size_t(y) * rowBytes],
                rowBytes);
  return flipped;
}

bool Whole(const Image& image) {
  return !image.empty() && image.rgba.size() == std::size_t(image.width) * image.height * 4;
}

}  // namespace

std::vector<std::uint8_t> Screenshot::EncodePng(const Image& image) {
  std::vector<std::uint8_t> png;
  if (!Whole(image)) return png;
  std::vector<std::uint8_t> flipped = TopRowFirst(image);
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, flipped.data(), image.width * 4)) png.clear();
  return png;
}

bool Screenshot::WritePng(const std::string& path, const Image& image, std::string* error) {
  auto fail = [&](const std::string& why) {
    Log::Error("screenshot: " + why);
    if (error) *error = why;
    return false;
  };
  if (!Whole(image)) return fail("no picture to write to '" + path + "'");
  std::vector<std::uint8_t> flipped = TopRowFirst(image);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(), image.width * 4))
    return fail("cannot write '" + path + "' (does the folder exist, may we write there?)");
  return true;
}

std::string Screenshot::NewFileName(const std::string& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = (folder.empty() ? std::string(".") : folder) + "/screenshot-" + stamp;
  std::string name = base + ".png";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(name, ec) && n < 1000; ++n) name = base + "-" + std::to_string(n) + ".png";
  return name;
}

}  // namespace rubble
