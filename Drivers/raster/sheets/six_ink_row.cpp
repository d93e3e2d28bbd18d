/*
 * Converts a row of six-ink amounts, split over two three-byte carriers, to separate device
 * planes. Each pixel passes through black generation, the ink limit and the ink curves, and the
 * result is then scattered to the planes by channel.
 */
#include "Drivers/raster/sheets/six_ink_row.h"

#include <algorithm>

#include "Drivers/Gamut/colour/blackgen/black_generate.h"
#include "Drivers/Gamut/colour/blackgen/ink_limit.h"
#include "Drivers/raster/ink_codes.h"

namespace kv::raster {

// Black generation and the limit work in place on amounts, 255 = full ink. The curves take device
// values, so the inversion has to come between them; red and blue start at 255, no ink.
std::array<std::uint8_t, 8> SixInkPixel(int black, int cyan, int magenta, int yellow, int orange,
                                        int green) {
  std::int32_t k = black, c = cyan, m = magenta, y = yellow, o = orange, g = green;
  gamut::BlackGenerate(c, m, y, k);
  gamut::LimitInk(c, m, y, k, o, g);
  InkSlots s{255 - c, 255 - m, 255 - y, 255 - k, 255 - o, 255 - g, 255, 255};
  ApplyInkCurves(s);
  // Without the clamp the cast would wrap: a value of 256 would become 0, which is full ink.
  auto dv = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  // Slots run cyan, magenta, yellow, black, orange, green, red, blue.
  return {dv(s[3]), dv(s[0]), dv(s[1]), dv(s[2]), dv(s[4]), dv(s[5]), dv(s[6]), dv(s[7])};
}

void SixInkRowToPlanes(const std::uint8_t *a, const std::uint8_t *b, int count, int inks,
                       const std::array<std::uint8_t *, 8> &planes) {
  const bool known = inks == 4 || inks == 6 || inks == 8;
  const int written = std::clamp(inks, 0, 8);
  for (int x = 0; x < count; ++x) {
    // An unsupported count leaves the planes without ink: with 5, planes 0 to 4 are filled with
    // 255 and the carriers are not read.
    if (!known) {
      for (int c = 0; c < written; ++c) planes[static_cast<std::size_t>(c)][x] = 255;
      continue;
    }
    const std::uint8_t *pa = a + 3 * x, *pb = b + 3 * x;
    const auto px = SixInkPixel(pa[0], pa[1], pa[2], pb[0], pb[1], pb[2]);
    for (int c = 0; c < inks; ++c)
      planes[static_cast<std::size_t>(c)][x] = px[static_cast<std::size_t>(c)];
  }
}

}  // namespace kv::raster
