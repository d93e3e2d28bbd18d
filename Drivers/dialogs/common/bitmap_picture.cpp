/*
 * Converts between the engine's blue-first pixels and the windows' red-first ones; each direction
 * checks the byte count, sizes its target and runs the same swap.
 */
#include "Drivers/dialogs/common/bitmap_picture.h"

#include <cstddef>

namespace kv::dialogs {

namespace {

// Widened before multiplying, since int would overflow: 30000 x 30000 x 3 is 2.7 billion.
std::size_t Bytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

// Both orders are the other reversed in each pixel.
void SwapRedBlue(const std::vector<std::uint8_t> &from, std::vector<std::uint8_t> &to) {
  for (std::size_t i = 0; i + 2 < from.size(); i += 3) {
    to[i] = from[i + 2];
    to[i + 1] = from[i + 1];
    to[i + 2] = from[i];
  }
}

}  // namespace

ui::Picture ToPicture(const gamut::Bitmap24 &b) {
  ui::Picture p;
  if (b.Empty() || b.Bgr.size() != Bytes(b.Width, b.Height)) return p;
  p.width = b.Width;
  p.height = b.Height;
  // SwapRedBlue writes by index, so the target needs its full size first.
  p.rgb.resize(b.Bgr.size());
  SwapRedBlue(b.Bgr, p.rgb);
  return p;
}

gamut::Bitmap24 ToBitmap(const ui::Picture &p) {
  gamut::Bitmap24 b;
  if (p.Empty() || p.rgb.size() != Bytes(p.width, p.height)) return b;
  b.Width = p.width;
  b.Height = p.height;
  b.Bgr.resize(p.rgb.size());
  SwapRedBlue(p.rgb, b.Bgr);
  return b;
}

}  // namespace kv::dialogs
