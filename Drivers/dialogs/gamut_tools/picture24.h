#pragma once
// A three-byte-a-pixel picture the gamut tools draw into: display RGB
// (bytes r, g, b) on screen, the L*a*b* print form when printed.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Drivers/raster/sheets/ink_bitmap.h"
#include "vantor_tx40.h"

namespace kv::dialogs::gamut_tools {

using Pixel3 = std::array<std::uint8_t, 3>;

class Picture24 {
 public:
  Picture24() = default;
  // Throws std::length_error for a size no sheet may have.
  Picture24(int width, int height, Pixel3 fill) : width_(width), height_(height) {
    raster::CheckSheetSize(width, height);
    bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0; i < bytes_.size(); i += 3)
      for (std::size_t c = 0; c < 3; ++c) bytes_[i + c] = fill[c];
  }
  int width() const { return width_; }
  int height() const { return height_; }
  Pixel3 At(int x, int y) const {
    const std::uint8_t *p = bytes_.data() + Offset(x, y);
    return {p[0], p[1], p[2]};
  }
  void Set(int x, int y, Pixel3 v) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t *p = bytes_.data() + Offset(x, y);
    for (std::size_t c = 0; c < 3; ++c) p[c] = v[c];
  }
  // Fills [x0, x1) x [y0, y1), clipped to the picture.
  void Fill(int x0, int y0, int x1, int y1, Pixel3 v) {
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) Set(x, y, v);
  }
  // A view for the job calls; valid while the picture lives unchanged.
  KvBitmap View() {
    return {width_, height_, 24, width_ * 3, bytes_.empty() ? nullptr : bytes_.data()};
  }

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           3;
  }
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace kv::dialogs::gamut_tools
