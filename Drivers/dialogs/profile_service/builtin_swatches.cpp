/*
 * Builds the fixed swatch list once and hands out the same lines on each call. The blocks add up
 * to 335 places: 162 for the nine ramps with their gaps, 19 spacers, 81 level combinations, 9
 * spacers and 64 solids. Order and spacers set each patch's place on the sheet.
 */
#include "Drivers/dialogs/profile_service/builtin_swatches.h"

#include <array>
#include <cstdio>

namespace kv::dialogs::profile_service {

namespace {

using Inks = std::array<int, 6>;  // black, cyan, magenta, yellow, orange, green

// A patch that would take more than three solid inks keeps its black and
// shares what is left among the others in proportion.
Inks Limit(Inks a) {
  int sum = 0, others = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sum += a[i];
    if (i > 0) others += a[i];
  }
  if (sum <= 765 || others == 0) return a;
  // Four solid inks sum to 1020 with 765 outside black, so each of the three becomes 255 * 510 /
  // 765 = 170. Multiplying first matters, as 510 / 765 alone is 0; rounding down keeps the total
  // within 765.
  for (std::size_t i = 1; i < a.size(); ++i) a[i] = a[i] * (765 - a[0]) / others;
  return a;
}

std::string Line(const Inks &raw) {
  const Inks a = Limit(raw);
  if (a == Inks{}) return kPaperLine;
  char b[96];
  std::snprintf(b, sizeof b, "%02X,%02X,%02X,%02X,%02X,%02X, C,,,,", a[0], a[1], a[2], a[3], a[4],
                a[5]);
  return b;
}

std::vector<std::string> Build() {
  std::vector<std::string> l;
  l.emplace_back();  // an empty place before the black ramp
  auto ramp = [&](std::initializer_list<std::size_t> inks) {
    for (int k = 0; k <= 16; ++k) {
      Inks a{};
      // Gives 0, 15, 31 and so on up to 255; step 0 is separate because the formula would yield
      // -1.
      for (std::size_t i : inks) a[i] = k == 0 ? 0 : 16 * k - 1;
      l.push_back(Line(a));
    }
  };
  auto spacers = [&](int n) {
    for (int i = 0; i < n; ++i) l.emplace_back(kSpacerLine);
  };
  ramp({0});
  for (std::size_t ink = 1; ink <= 5; ++ink) {
    spacers(1);
    ramp({ink});
  }
  spacers(1);
  ramp({1, 2});
  spacers(1);
  ramp({1, 3});
  spacers(1);
  ramp({2, 3});
  // One blank row of 18 plus the first place of the next.
  spacers(19);
  static constexpr int kLevels3[3] = {0x00, 0x60, 0xFF};
  for (int y = 0; y < 3; ++y)
    for (int m = 0; m < 3; ++m)
      for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
          l.push_back(Line({kLevels3[k], kLevels3[c], kLevels3[m], kLevels3[y], 0, 0}));
  spacers(9);
  auto solids = [&](int bits, Inks fixed) {
    for (int n = 0; n < (1 << bits); ++n) {
      Inks a = fixed;
      // Bit b switches ink b on: n = 5 is black with magenta.
      for (int b = 0; b < bits; ++b)
        if (n & (1 << b)) a[static_cast<std::size_t>(b)] = 0xFF;
      l.push_back(Line(a));
    }
  };
  solids(4, {});
  solids(4, {0, 0, 0, 0, 0xFF, 0});
  solids(4, {0, 0, 0, 0, 0, 0xFF});
  solids(3, {0, 0, 0, 0, 0xFF, 0xFF});
  solids(3, {0, 0, 0, 0xFF, 0xFF, 0xFF});
  return l;
}

}  // namespace

const std::vector<std::string> &BuiltinSwatches() {
  static const std::vector<std::string> lines = Build();
  return lines;
}

}  // namespace kv::dialogs::profile_service
