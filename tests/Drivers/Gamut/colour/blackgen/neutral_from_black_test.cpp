/*
 * Checks NeutralFromBlack, which turns the black of a colour into an equal grey in the three
 * coloured inks by way of the black generation tables. One form takes the tables as an argument;
 * the other uses the engine's, so its result depends on LoadCurves and FreeCurves.
 */
#include "Drivers/Gamut/colour/blackgen/neutral_from_black.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {
namespace {

using Tables = std::array<Table256, kBlackGenTableCount>;

Tables Identity() {
  Tables t;
  t.fill(IdentityTable());
  return t;
}

struct Cmyk {
  std::int32_t c, m, y, k;
  bool operator==(const Cmyk &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Cmyk &v) {
  return os << v.c << "," << v.m << "," << v.y << "," << v.k;
}

// Works on a copy, because NeutralFromBlack changes its arguments in place.
Cmyk Neutral(const Tables &t, Cmyk v) {
  NeutralFromBlack(t, v.c, v.m, v.y, v.k);
  return v;
}

// With identity tables each ink becomes k + ink * (255 - k) / 255, rounded, and k becomes 0.
TEST(NeutralFromBlack, IdentityTables) {
  const Tables t = Identity();
  struct Case {
    Cmyk in, out;
  } cases[] = {
      {{10, 20, 30, 0}, {10, 20, 30, 0}},      // no black: colours unchanged
      {{0, 0, 0, 128}, {128, 128, 128, 0}},    // black alone becomes its grey
      {{55, 55, 55, 55}, {98, 98, 98, 0}},     // 55 + round(55 * 200/255)
      {{255, 0, 0, 255}, {255, 255, 255, 0}},  // full black saturates every ink
      {{255, 255, 255, 0}, {255, 255, 255, 0}},
  };
  for (const auto &c : cases) EXPECT_EQ(Neutral(t, c.in), c.out) << c.in;
}

// Each table halved in turn (entry i = i/2): only the ink that table belongs
// to moves, so a swapped table shows.
TEST(NeutralFromBlack, EachTableActsOnItsOwnInk) {
  Table256 half{};
  for (int i = 0; i < 256; ++i) half[i] = static_cast<std::uint8_t>(i / 2);
  struct Case {
    BlackGenTableIndex table;
    Cmyk out;
  } cases[] = {
      {kKrToL, {177, 177, 177, 0}},  // black counts darker: 155, and 55 * 100/255 -> 22
      {kLToKr, {98, 98, 98, 128}},   // residual black 255 - 127
      {kCrToL, {177, 98, 98, 0}},   {kLToCr, {177, 98, 98, 0}}, {kMrToL, {98, 177, 98, 0}},
      {kLToMr, {98, 177, 98, 0}},   {kYrToL, {98, 98, 177, 0}}, {kLToYr, {98, 98, 177, 0}},
  };
  for (const auto &c : cases) {
    // Starts from identity again, or the previous case's halved table would linger. For kCrToL,
    // the 200 left by 55 of ink becomes 100; 100 * 200 / 255 = 78 and 255 - 78 = 177.
    Tables t = Identity();
    t[c.table] = half;
    EXPECT_EQ(Neutral(t, {55, 55, 55, 55}), c.out) << kBlackGenKeys[c.table];
  }
}

// One amount outside 0 ... 255 zeroes all four; nothing is clamped, unlike in ApplyCurves.
TEST(NeutralFromBlack, AmountsOutsideAByteGiveZeros) {
  const Tables t = Identity();
  EXPECT_EQ(Neutral(t, {256, 10, 10, 10}), (Cmyk{0, 0, 0, 0}));
  EXPECT_EQ(Neutral(t, {10, -1, 10, 10}), (Cmyk{0, 0, 0, 0}));
  EXPECT_EQ(Neutral(t, {10, 10, 10, 1000}), (Cmyk{0, 0, 0, 0}));
}

TEST(NeutralFromBlack, DoesNothingWithoutLoadedTables) {
  FreeCurves();
  Cmyk v{1, 2, 3, 128};
  NeutralFromBlack(v.c, v.m, v.y, v.k);
  EXPECT_EQ(v, (Cmyk{1, 2, 3, 128}));
  LoadCurves("", 0);
  NeutralFromBlack(v.c, v.m, v.y, v.k);
  // 128 plus 1, 2 and 3 times 127 / 255, that is 0.498, 0.996 and 1.49, rounded to 0, 1 and 1.
  EXPECT_EQ(v, (Cmyk{128, 129, 129, 0}));
  FreeCurves();
}

}  // namespace
}  // namespace kv::gamut
