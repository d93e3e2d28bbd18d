#include "Drivers/Gamut/colour/blackgen/black_gen_curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "support/fresh_colour_engine.h"

namespace kv::gamut {
namespace {

TBlackGenSettings Preset(std::string_view name) {
  TBlackGenSettings s{0, 0, 0, 0, 1020, 0};
  for (const auto &p : kBlackGenPresets)
    if (p.name == name) ApplyBlackGenPreset(s, p);
  return s;
}

TEST(BlackGenCurve, PresetsGiveTheirShapes) {
  struct Case {
    std::string_view preset;
    double x, want;
  } cases[] = {
      // No BG: nothing is converted, even at x = 1.
      {"No BG ( K only)", 0.0, 0.0},
      {"No BG ( K only)", 0.99, 0.0},
      {"No BG ( K only)", 1.0, 0.0},
      // Total BG: all of it, from x = 0 on.
      {"Total BG (all CMY, no K)", 0.0, 1.0},
      {"Total BG (all CMY, no K)", 0.5, 1.0},
      // Standard: Y1 = 0.5 is a straight ramp from X1 to X2.
      {"Standard Mode", 0.4, 0.0},
      {"Standard Mode", 0.46, 0.2},
      {"Standard Mode", 0.55, 0.5},
      {"Standard Mode", 0.7, 1.0},
      {"Standard Mode", 0.9, 1.0},
      // Heavy and Light pass through Y1 * Y2 half-way between X1 and X2.
      {"Heavy BG (more CMY)", 0.275, 0.7},
      {"Light BG (small CMY)", 0.7, 0.3},
      {"Light BG (small CMY)", 0.8, 0.6},
      {"Light BG (small CMY)", 0.59, 0.0},
  };
  for (const auto &c : cases)
    EXPECT_NEAR(BlackGenCurve(Preset(c.preset), c.x), c.want, 1e-12) << c.preset << " x=" << c.x;
}

TEST(BlackGenCurve, ZeroSmoothingIsAStepAtX2) {
  TBlackGenSettings s{0.2, 0.0, 0.8, 1.0, 1020, 1};
  EXPECT_LT(BlackGenCurve(s, 0.5), 1e-100);  // exponent 999
  EXPECT_EQ(BlackGenCurve(s, 0.8), 1.0);
}

TEST(BlackGenCurve, DamagedSettingsStayWithinAFraction) {
  TBlackGenSettings over{0.0, 0.5, 0.5, 2.0, 1020, 1};
  EXPECT_EQ(BlackGenCurve(over, 0.75), 1.0);
  TBlackGenSettings negativeY1{0.0, -0.5, 1.0, 1.0, 1020, 1};
  EXPECT_EQ(BlackGenCurve(negativeY1, 0.5), 0.0);  // log of a negative: NaN
  TBlackGenSettings nanX{std::nan(""), 0.5, std::nan(""), 1.0, 1020, 1};
  double r = BlackGenCurve(nanX, 0.5);
  EXPECT_TRUE(r >= 0.0 && r <= 1.0);
}

TEST(BlackGenCurve, CurrentSettingsAreUsed) {
  kvtest::FreshColourEngine engine;
  // Start-up record: a straight ramp over the whole range.
  EXPECT_NEAR(BlackGenCurve(0.25), 0.25, 1e-12);
  ColourEngine().blackGen.CurrentBlackGen = Preset("No BG ( K only)");
  EXPECT_EQ(BlackGenCurve(0.25), 0.0);
}

TEST(BlackGenCurve, PresetKeepsMaxInkAndSetsMode) {
  TBlackGenSettings s{0.1, 0.2, 0.3, 0.4, 700, 0};
  ApplyBlackGenPreset(s, kBlackGenPresets[0]);
  EXPECT_EQ(s.MaxInk, 700);
  EXPECT_EQ(s.Mode, 1);
  EXPECT_EQ(s.X1, 0.4);
  EXPECT_EQ(s.Y2, 1.0);
}

TEST(BlackGenCurve, ComparisonIgnoresMaxInkOnly) {
  TBlackGenSettings a{0.4, 0.5, 0.7, 1.0, 1020, 1};
  TBlackGenSettings b = a;
  b.MaxInk = 255;
  EXPECT_TRUE(SameBlackGen(a, b));
  b.Mode = 0;
  EXPECT_FALSE(SameBlackGen(a, b));
  b = a;
  b.Y1 = 0.55;
  EXPECT_FALSE(SameBlackGen(a, b));
}

}  // namespace
}  // namespace kv::gamut
