#pragma once
// PNG files of rendered frames (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace rubble {

class Screenshot {
 public:
  // Writes the image top row first, as picture files expect. False, with `error` set and a log
  // line, when the image is empty or the file cannot be written.
  static bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);
  // The same PNG in memory; empty when the image is empty or cannot be encoded.
  static std::vector<std::uint8_t> EncodePng(const Image& image);
  // "<folder>/screenshot-YYYYMMDD-HHMMSS.png", with "-2", "-3", ... when that name is taken.
  static std::string NewFileName(const std::string& folder);
};

}  // namespace rubble
