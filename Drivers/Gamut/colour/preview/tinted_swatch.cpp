/*
 * Repaints a picture on a coloured square, cropping what is larger and leaving the colour where it
 * is smaller. Only exact white takes the colour, so tinting the result again with another colour
 * does not undo the first. The frame goes on last and covers the edge pixels.
 */
#include <algorithm>

#include "Drivers/Gamut/colour/preview/profile_preview.h"

namespace kv::gamut {

void TintedSwatch(Rgb8 colour, Bitmap24 &picture) {
  constexpr int side = kProfilePictureSide;
  if (picture.Empty()) picture = Bitmap24(side, side);
  Bitmap24 out(side, side, colour);
  const Rgb8 white{255, 255, 255};
  const int w = std::min(side, picture.Width), h = std::min(side, picture.Height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb8 c = picture.Get(x, y);
      out.Set(x, y, c == white ? colour : c);
    }
  for (int i = 0; i < side; ++i) {
    out.Set(i, 0, {0, 0, 0});
    out.Set(i, side - 1, {0, 0, 0});
    out.Set(0, i, {0, 0, 0});
    out.Set(side - 1, i, {0, 0, 0});
  }
  picture = std::move(out);
}

}  // namespace kv::gamut
