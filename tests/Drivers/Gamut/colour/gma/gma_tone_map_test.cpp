/*
 * Checks the parts of the tone mapping one by one, then the whole. Gamma exponent, contrast curve,
 * lightness window and polar blend are each driven by record values, some of them set per hue.
 * GmaToneMap is then run with the display's black at J = 5 and the printer's at 20, with the
 * record-read flag off and on.
 */
#include "Drivers/Gamut/colour/gma/gma_tone_map.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/gma/gma_lightness_window.h"
#include "tests/Drivers/Gamut/colour/gma/gma_fixtures.h"

namespace {

using namespace kv::gamut;
using gmatest::DefaultRecord;

TEST(GmaGammaExponent, FollowsTheGammaValue) {
  struct Case {
    double gamma, exponent;
  } cases[] = {{0.38, 0.82}, {0, 1}, {1, 1.75}, {0.1, 0.4}};
  for (const Case &c : cases) {
    TGmaRecord r = DefaultRecord();
    r.Values[kGmaGamma] = c.gamma;
    EXPECT_NEAR(GmaGammaExponent(r), c.exponent, 1e-12) << c.gamma;
  }
}

TEST(GmaContrastCurve, IsPiecewiseLinearThroughItsKnots) {
  TGmaRecord r = DefaultRecord();  // Contrast 0.44: c = 0.11
  struct Case {
    // The knots are (0.11, 0.1) and (0.89, 0.9), so 0.055, halfway to the first, gives 0.05.
    // Inputs below 0 or above 1 are held at the ends.
    double x, y;
  } cases[] = {{-0.5, 0},   {0, 0},        {0.055, 0.05}, {0.11, 0.1}, {0.5, 0.5},
               {0.89, 0.9}, {0.945, 0.95}, {1, 1},        {3, 1}};
  for (const Case &c : cases) EXPECT_NEAR(GmaContrastCurve(r, c.x), c.y, 1e-12) << c.x;
  // Contrast 2 leaves the middle no width; its single point must stay a number.
  r.Values[kGmaContrast] = 2;
  // Contrast 2 gives c = 0.5, so both inner knots fall on 0.5 and the slope between them would
  // divide by zero.
  EXPECT_TRUE(std::isfinite(GmaContrastCurve(r, 0.5)));
}

TEST(GmaLightnessWindow, ClampsToTheHuesTargetWindow) {
  TGmaRecord r = DefaultRecord();
  // With target and spread both 0 the window shrinks to the single value 50, whatever J is.
  for (double J : {0.0, 30.0, 50.0, 99.0}) EXPECT_EQ(GmaLightnessWindow(r, J, 1.0), 50) << J;
  gmatest::SetAllHues(r, kGmaTarget, 0.2);        // target 60
  gmatest::SetAllHues(r, kGmaTargetSpread, 0.3);  // +- 15
  struct Case {
    double J, want;
  } cases[] = {{10, 45}, {45, 45}, {60, 60}, {90, 75}};
  // The window runs from 60 - 15 = 45 to 60 + 15 = 75: J = 10 is raised to 45, 60 stays and 90
  // drops to 75.
  for (const Case &c : cases) EXPECT_NEAR(GmaLightnessWindow(r, c.J, 2.0), c.want, 1e-12) << c.J;
  gmatest::SetAllHues(r, kGmaTarget, 0.9);  // target 95 +- 15: capped at 99
  EXPECT_NEAR(GmaLightnessWindow(r, 100, 2.0), 99, 1e-12);
}

TEST(GmaPolarBlend, KeepsTheRadiusAndBendsOnlyWhenAsked) {
  TGmaRecord r = DefaultRecord();
  double J = 70, C = 30;
  GmaPolarBlend(r, J, C, 1.0);
  EXPECT_NEAR(J, 70, 1e-12);
  EXPECT_NEAR(C, 30, 1e-12);
  gmatest::SetAllHues(r, kGmaPolarBlend, 1.0);
  GmaPolarBlend(r, J, C, 1.0);
  // The blend turns the colour about (J = 50, C = 0), so only the angle may change; the distance
  // stays at about 36.06.
  EXPECT_NEAR(std::hypot(C, J - 50), std::hypot(30.0, 20.0), 1e-9);
  EXPECT_GT(std::atan2(J - 50, C), std::atan2(20.0, 30.0));  // upper half bent toward white
}

TEST(GmaPolarBlend, WithoutABendTheColourStaysExactlyAsItIs) {
  const TGmaRecord r = DefaultRecord();
  struct Case {
    double J, C;
  } cases[] = {{70, 30}, {50, 0}, {5, 80}, {99.5, 0.25}, {0, 120}};
  for (const Case &c : cases) {
    double J = c.J, C = c.C;
    GmaPolarBlend(r, J, C, 2.0);
    // Compared exactly, since a trip through polar form and back could change the last digits. The
    // cases include the centre itself, where the angle is undefined.
    EXPECT_EQ(J, c.J) << c.J << " " << c.C;
    EXPECT_EQ(C, c.C) << c.J << " " << c.C;
  }
}

TEST(GmaToneMap, DoesNothingUntilARecordHasBeenRead) {
  auto g = gmatest::Spheres();
  TGmaRecord r = DefaultRecord();
  // Would double the chroma if the mapping ran, so an unchanged C shows that it was skipped.
  r.Values[kGmaSaturation] = 1;
  const GmaContext ctx{r, *g, false};
  double J = 63, C = 21;
  GmaToneMap(ctx, J, C, 0.7);
  EXPECT_EQ(J, 63);
  EXPECT_EQ(C, 21);
}

TEST(GmaToneMap, TakesDisplayBlackAndWhiteOntoThePrintersAndScalesChroma) {
  auto g = gmatest::Spheres();  // display black 5, printer black 20
  TGmaRecord r = DefaultRecord();
  r.Values[kGmaSaturation] = 0.75;
  const GmaContext ctx{r, *g, true};
  double J = g->SourceBlackJ, C = 0;
  GmaToneMap(ctx, J, C, 0.0);
  EXPECT_NEAR(J, g->DestBlackJ, 1e-9);
  J = 100;
  C = 0;
  GmaToneMap(ctx, J, C, 0.0);
  EXPECT_NEAR(J, 100, 1e-9);
  J = 60;
  C = 20;
  // 20 * 2 * 0.75 = 30.
  GmaToneMap(ctx, J, C, 2.0);
  EXPECT_NEAR(C, 30, 1e-9);  // chroma factor 2 x Saturation
}

}  // namespace
