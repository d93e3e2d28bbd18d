#pragma once
// Writes an 8-bit RGB picture as PNG (for kvhost explain).
#include <cstdint>
#include <string>
#include <vector>

namespace kvhost {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // r, g, b per pixel, rows top to bottom
};

// Throws std::runtime_error naming the file on failure.
void WritePng(const std::string &path, const RgbImage &image);

}  // namespace kvhost
