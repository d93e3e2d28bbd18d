#pragma once
// The colour engine's pictures: plain 24-bit buffers, rows top down, each
// pixel's bytes blue, green, red (the order host bitmaps use), no padding.
// Windows and hosts only display them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Drivers/Gamut/colour/cam/colour_types.h"

namespace kv::gamut {

// Every picture the engine makes is at most this many pixels on a side; a
// larger request is cut down to it before anything is allocated.
inline constexpr int kMaxPictureSide = 4096;

struct Bitmap24 {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bgr;  // Width * Height * 3

  Bitmap24() = default;
  Bitmap24(int w, int h, Rgb8 fill = {255, 255, 255})
      : Width(w), Height(h), Bgr(static_cast<std::size_t>(w) * h * 3) {
    for (std::size_t i = 0; i < Bgr.size(); i += 3) {
      Bgr[i] = static_cast<std::uint8_t>(fill.b);
      Bgr[i + 1] = static_cast<std::uint8_t>(fill.g);
      Bgr[i + 2] = static_cast<std::uint8_t>(fill.r);
    }
  }
  bool Empty() const { return Width <= 0 || Height <= 0; }
  std::uint8_t *Pixel(int x, int y) {
    return Bgr.data() + (static_cast<std::size_t>(y) * Width + x) * 3;
  }
  const std::uint8_t *Pixel(int x, int y) const {
    return Bgr.data() + (static_cast<std::size_t>(y) * Width + x) * 3;
  }
  Rgb8 Get(int x, int y) const {
    const std::uint8_t *p = Pixel(x, y);
    return {p[2], p[1], p[0]};
  }
  void Set(int x, int y, Rgb8 c) {
    std::uint8_t *p = Pixel(x, y);
    p[0] = static_cast<std::uint8_t>(c.b);
    p[1] = static_cast<std::uint8_t>(c.g);
    p[2] = static_cast<std::uint8_t>(c.r);
  }
};

inline bool operator==(const Rgb8 &x, const Rgb8 &y) {
  return x.r == y.r && x.g == y.g && x.b == y.b;
}

}  // namespace kv::gamut
