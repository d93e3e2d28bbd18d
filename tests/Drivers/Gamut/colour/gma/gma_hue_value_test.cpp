/*
 * Checks how a parameter is looked up by hue: the hue is placed between two of the record's twelve
 * entries and their values are blended linearly, with the last entry joined to the first.
 * GmaHuePointAt finds the place once, and GmaHueValue then reads parameters from it or does both
 * steps itself.
 */
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/Drivers/Gamut/colour/gma/gma_fixtures.h"

namespace {

using namespace kv::gamut;
using gmatest::DefaultRecord;

constexpr double kDeg = kGamutPi / 180;

// Gives parameter k the values 0.1 to 1.2 in entry order, so a result shows which entries it came
// from.
TGmaRecord Numbered(int k) {
  TGmaRecord r = DefaultRecord();
  for (int n = 0; n < 12; ++n) r.Hues[n].HueValues[k] = 0.1 * (n + 1);
  return r;
}

TEST(GmaHueValue, IsTheEntrysValueAtItsHue) {
  const TGmaRecord r = Numbered(3);
  for (int n = 0; n < 12; ++n)
    EXPECT_NEAR(GmaHueValue(r, 3, r.Hues[n].Hue), 0.1 * (n + 1), 1e-12) << n;
  EXPECT_EQ(GmaHueValue(r, 4, r.Hues[5].Hue), 0);  // another parameter
}

TEST(GmaHueValue, InterpolatesAroundTheClosedCircle) {
  const TGmaRecord r = Numbered(0);
  const double h3 = r.Hues[3].Hue, h4 = r.Hues[4].Hue;
  // Three quarters of the way from entry 3 to entry 4: 0.1 + 0.375 = 0.475.
  EXPECT_NEAR(GmaHueValue(r, 0, 0.25 * h3 + 0.75 * h4), 0.25 * 0.4 + 0.75 * 0.5, 1e-12);
  // Between the last entry (336.81 deg) and the first (6.97 deg), either side of 0.
  const double gap = 360 - 336.81 + 6.97;
  const double v11 = 1.2, v0 = 0.1;
  for (double deg : {340.0, 359.0, 2.0, 6.0}) {
    // Hues past 0 get a full turn added before measuring from the last entry. For 359 degrees,
    // 22.19 / 30.16 is about 0.736, which gives 1.2 - 1.1 * 0.736, about 0.39.
    const double along = (deg >= 336.81 ? deg - 336.81 : deg + 360 - 336.81) / gap;
    EXPECT_NEAR(GmaHueValue(r, 0, deg * kDeg), v11 + (v0 - v11) * along, 1e-9) << deg;
  }
  // Hues given as -pi ... pi come round once.
  EXPECT_NEAR(GmaHueValue(r, 0, -10 * kDeg), GmaHueValue(r, 0, 350 * kDeg), 1e-12);
}

TEST(GmaHueValue, OneLookupServesEveryParameterAndAHueOnNoIntervalGivesZero) {
  TGmaRecord r = DefaultRecord();
  // Adding k sets the parameters a whole unit apart, so reading the wrong one can't pass
  // unnoticed.
  for (int n = 0; n < 12; ++n)
    for (int k = 0; k < 10; ++k) r.Hues[n].HueValues[k] = 0.01 * (n + 1) + k;
  for (double deg : {0.0, 6.97, 100.0, 200.5, 336.81, 350.0}) {
    const GmaHuePoint at = GmaHuePointAt(r, deg * kDeg);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(GmaHueValue(at, k), GmaHueValue(r, k, deg * kDeg)) << k;
    // Valid parameters run from 0 to 9; index 10 must give 0 and not read beyond the entry.
    EXPECT_EQ(GmaHueValue(at, 10), 0);
  }
  // A hue that is not a number lies on no interval.
  const GmaHuePoint none = GmaHuePointAt(r, std::nan(""));
  EXPECT_EQ(none.from, nullptr);
  EXPECT_EQ(GmaHueValue(none, 2), 0);
  EXPECT_EQ(GmaHueValue(r, 2, std::nan("")), 0);
}

}  // namespace
