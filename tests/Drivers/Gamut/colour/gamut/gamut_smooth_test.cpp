#include "Drivers/Gamut/colour/gamut/gamut_smooth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace {

using namespace kv::gamut;
using gamuttest::Sphere;

TEST(GamutSignedAngle, MeasuresTheTurnAndItsSideAgainstTheReference) {
  // Points as (J, a, b); the path runs in the a-b plane.
  const JabPoint A{0, 0, 0}, B{0, 1, 0}, C{0, 1, 1}, straight{0, 2, 0};
  EXPECT_NEAR(GamutSignedAngle(A, B, straight, {1000, 0, 0}), 0, 1e-12);
  EXPECT_NEAR(GamutSignedAngle(A, B, C, {1000, 0, 0}), kGamutPi / 2, 1e-12);
  EXPECT_NEAR(GamutSignedAngle(A, B, C, {-1000, 0, 0}), -kGamutPi / 2, 1e-12);
}

TEST(GamutSmoothHue, PullsADentOutToTheChordAndLeavesAConvexRowAlone) {
  TGamutDescriptor d = Sphere(30);
  const int j = 10;
  EXPECT_FALSE(GamutSmoothHue(j, d, 0.0));
  SetCellPoint(d.Cell(6, j), FromPolar(CellCentreHue(6), 0, 15));
  EXPECT_TRUE(GamutSmoothHue(j, d, 0.0));
  const PolarPoint p = ToPolar(CellPoint(d.Cell(6, j)));
  EXPECT_NEAR(p.radius, 30 * std::cos(kGamutHueStep), 1e-3);  // on the chord of cells 5 and 7
  EXPECT_NEAR(p.hue, CellCentreHue(6), 1e-5);
}

TEST(GamutSmoothElevation, PullsADentOutToTheChordAndLeavesAConvexColumnAlone) {
  const int i = 4;
  {
    // The sphere's column is convex except where its top turns up to the
    // white point (J = 100) far above it: only the top cell moves.
    TGamutDescriptor d = Sphere(30);
    const TGamutDescriptor before = d;
    EXPECT_TRUE(GamutSmoothElevation(i, d, 0.0, 20.0));
    for (int j = 0; j < kGamutSteps - 1; ++j)
      EXPECT_EQ(gamuttest::Dist(CellPoint(d.Cell(i, j)), CellPoint(before.Cell(i, j))), 0) << j;
    EXPECT_GT(d.Cell(i, 20).J, before.Cell(i, 20).J + 5);
  }
  TGamutDescriptor d = Sphere(30);
  SetCellPoint(d.Cell(i, 8), FromPolar(CellCentreHue(i), CellCentreElevation(8), 15));
  EXPECT_TRUE(GamutSmoothElevation(i, d, 0.0, 20.0));
  const PolarPoint p = ToPolar(CellPoint(d.Cell(i, 8)));
  EXPECT_NEAR(p.radius, 30 * std::cos(kGamutElevationStep), 1e-3);
  EXPECT_NEAR(p.elevation, CellCentreElevation(8), 1e-5);
}

}  // namespace
