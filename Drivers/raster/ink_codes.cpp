/*
 * Turns ink-code pixels into eight device values. InkCodeToInks picks the inks from the code,
 * sends all but black-only pixels through black generation and the ink limit, inverts the amounts
 * to 255 = no ink and finishes with the colour engine's current curves. The combination table it
 * looks codes up in is built once, on first use.
 */
#include "Drivers/raster/ink_codes.h"

#include <algorithm>
#include <stdexcept>

#include "Drivers/Gamut/colour/blackgen/black_generate.h"
#include "Drivers/Gamut/colour/blackgen/curves.h"
#include "Drivers/Gamut/colour/blackgen/ink_limit.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::raster {

const std::array<std::uint8_t, 64> &InkCombinations() {
  static const std::array<std::uint8_t, 64> table = [] {
    std::array<std::uint8_t, 64> t{};
    std::size_t n = 0;
    for (unsigned v = 0; v < 256; ++v)
      if (__builtin_popcount(v) == 3) t[n++] = static_cast<std::uint8_t>(v);
    return t;  // 56 entries, the last 8 stay 0
  }();
  return table;
}

void ApplyInkCurves(InkSlots &inks) {
  // Without a profile's curves the values pass unchanged.
  const auto &curves = gamut::ColourEngine().blackGen.CurveTables;
  if (curves) gamut::ApplyCurves(*curves, inks);
}

InkSlots InkCodeToInks(int a0, int a1, int a2, int inkCode) {
  enum { kCyan, kMagenta, kYellow, kBlack, kOrange, kGreen, kRed, kBlue };
  InkSlots s{};
  const int code = inkCode & 127;
  if (code == 0) {
    int c = a0, m = a1, y = a2, k = 0, o = 0, g = 0;
    gamut::BlackGenerate(c, m, y, k);
    gamut::LimitInk(c, m, y, k, o, g);
    s = {255 - c, 255 - m, 255 - y, 255 - k, 255, 255, 255, 255};
  } else if (code == 1) {
    s = {255, 255, 255, 255 - a0, 255, 255, 255, 255};
  } else {
    // Bits 0 to 5 name black, cyan, magenta, yellow, orange and green directly; red and blue are
    // reached only through the table. Code 64 takes entry 0, mask 7: black, cyan and magenta.
    int mask = inkCode & 63;
    if (inkCode & 64) {
      const int x = inkCode & 63;
      if (x == 63) throw std::runtime_error("z=63, Spot Color?");
      mask = InkCombinations()[static_cast<std::size_t>(x)];
    }
    int s1 = 0, s2 = 0, s3 = 0, seen = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (!(mask & (1 << bit))) continue;
      ++seen;
      if (seen == 1)
        s1 = bit + 1;
      else if (seen == 2)
        s2 = bit + 1;
      else
        s3 = bit + 1;
    }
    // Slot 0 catches amounts that have no ink: mask 6 sends a0 to cyan, a1 to magenta and a2
    // nowhere.
    std::array<int, 9> slot{};
    slot[static_cast<std::size_t>(s1)] = a0;
    slot[static_cast<std::size_t>(s2)] = a1;
    slot[static_cast<std::size_t>(s3)] = a2;
    int k = slot[1], c = slot[2], m = slot[3], y = slot[4], o = slot[5], g = slot[6];
    gamut::BlackGenerate(c, m, y, k);
    gamut::LimitInk(c, m, y, k, o, g);
    s = {255 - c, 255 - m, 255 - y, 255 - k, 255 - o, 255 - g, 255 - slot[7], 255 - slot[8]};
  }
  ApplyInkCurves(s);
  return s;
}

}  // namespace kv::raster
