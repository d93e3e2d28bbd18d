/*
 * Tests the grid that stores a gamut boundary as one colour per direction, seen from the centre at
 * J = 50 on the grey axis. A colour is turned into hue, elevation and radius; the two angles pick
 * a cell, and the cell keeps whichever colour lies farthest out. Reset gives every cell a starting
 * point and a radius to beat, adding points replaces them, and clamping brings a point that has
 * strayed out of its cell back to the cell's edge.
 */
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace {

using namespace kv::gamut;
using gamuttest::Dist;

TEST(GamutPolar, RoundTripsAndMeasuresAboutTheCentre) {
  const PolarPoint p = ToPolar(80, 30, -40);
  // The hue comes straight from atan2 and is negative here, about -0.93; it is GamutSegmentIndex
  // that wraps it into 0..2 pi.
  EXPECT_NEAR(p.hue, std::atan2(-40.0, 30.0), 1e-12);
  EXPECT_NEAR(p.elevation, std::atan2(30.0, 50.0), 1e-12);
  EXPECT_NEAR(p.radius, std::sqrt(50.0 * 50 + 30 * 30), 1e-12);
  const JabPoint back = FromPolar(p.hue, p.elevation, p.radius);
  EXPECT_NEAR(back.J, 80, 1e-12);
  EXPECT_NEAR(back.a, 30, 1e-12);
  EXPECT_NEAR(back.b, -40, 1e-12);
}

// Cells are numbered 0 to 20 on both axes. Elevation 0 lies half way up the range, at 10.5 steps,
// and so falls in row 10; hue -pi wraps to pi, also 10.5 steps, and gives column 10.
TEST(GamutSegmentIndex, MapsAnglesToCells) {
  struct Case {
    double hue, elevation;
    int i, j;
  } cases[] = {
      {0, 0, 0, 10},
      {kGamutTwoPi, kGamutPi / 2, 20, 20},  // the closing edges belong to the last cells
      {-kGamutPi, -kGamutPi / 2, 10, 0},
      {-1e-12, 0, 20, 10},  // just below 0 counts from 2 pi
      {kGamutHueStep * 3 + 1e-9, kGamutElevationStep * 4 - kGamutPi / 2 + 1e-9, 3, 4},
      {kGamutHueStep * 3 - 1e-9, kGamutElevationStep * 4 - kGamutPi / 2 - 1e-9, 2, 3},
      {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const Case &c : cases) {
    const SegmentIndex s = GamutSegmentIndex(c.hue, c.elevation);
    EXPECT_EQ(s.hue, c.i) << c.hue;
    EXPECT_EQ(s.elevation, c.j) << c.elevation;
  }
}

TEST(GamutReset, PutsEveryCellAtItsCentreDirection) {
  TGamutDescriptor d;
  GamutReset(d, 7);
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j) {
      const TGamutSegment &s = d.Cell(i, j);
      EXPECT_EQ(s.Count, 0);
      EXPECT_FLOAT_EQ(s.Radius, 7);
      const PolarPoint p = ToPolar(CellPoint(s));
      EXPECT_NEAR(p.radius, 7, 1e-5);
      const SegmentIndex idx = GamutSegmentIndex(p.hue, p.elevation);
      EXPECT_EQ(idx.hue, i);
      EXPECT_EQ(idx.elevation, j);
    }
}

TEST(GamutReset, SetsTheBlackLightnessOnlyForThePrintersGamut) {
  GamutState &g = ColourEngine().gamuts;
  // The engine's state outlives this test, so it is put back at the end. The checks are EXPECT
  // rather than ASSERT, so a failure still reaches that restore.
  const GamutState saved = g;
  g.DestBlackJ = 12;
  GamutReset(g.SourceGamut, 5);
  EXPECT_EQ(g.DestBlackJ, 12);  // rebuilding the display gamut keeps the printer's black
  GamutReset(g.DestGamut, 5);
  // The bottom of the reset sphere: 50 - 5 = 45.
  EXPECT_EQ(g.DestBlackJ, 45);
  g = saved;
}

TEST(GamutAddPoint, KeepsTheFarthestColourPerSegment) {
  TGamutDescriptor d;
  GamutReset(d, 5);
  const TGamutDescriptor before = d;
  GamutAddPoint(d, 60, 0.3, 0.3);  // a^2 + b^2 = 0.18: no usable hue
  EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0);

  GamutAddPoint(d, 55, 20, 1);
  const PolarPoint p = ToPolar(55, 20, 1);
  const SegmentIndex idx = GamutSegmentIndex(p.hue, p.elevation);
  // A reference into the grid, so the checks below see what each later call does to this cell.
  TGamutSegment &s = d.Cell(idx.hue, idx.elevation);
  EXPECT_EQ(s.Count, 1);
  EXPECT_FLOAT_EQ(s.J, 55);
  EXPECT_FLOAT_EQ(s.A, 20);
  EXPECT_FLOAT_EQ(s.Radius, static_cast<float>(p.radius));

  // The radii decide: the cell holds 20.6, this point has 15.5 and the next one 28.9.
  GamutAddPoint(d, 54, 15, 0.8);  // same segment, nearer: ignored
  EXPECT_EQ(s.Count, 1);
  EXPECT_FLOAT_EQ(s.A, 20);
  GamutAddPoint(d, 57, 28, 1.4);  // farther: replaces, and counts
  EXPECT_EQ(s.Count, 2);
  EXPECT_FLOAT_EQ(s.A, 28);
}

// Cell 5 spans hue steps 5 to 6, so a stray at 7.5 steps goes to 6 and one at 3.5 goes to 5. Only
// the angle that is outside changes, and the radius of 30 is kept.
TEST(GamutClampToSegment, MovesAStrayPointOntoTheNearEdgeOfItsSegment) {
  struct Case {
    int i, j;
    double hue, elevation;  // of the stray point
    double wantHue, wantElevation;
  } cases[] = {
      {5, 10, CellCentreHue(7), 0.0, 6 * kGamutHueStep, 0.0},
      {5, 10, CellCentreHue(3), 0.0, 5 * kGamutHueStep, 0.0},
      {5, 10, CellCentreHue(5), 1.2, CellCentreHue(5), 11 * kGamutElevationStep - kGamutPi / 2},
      // Across the 0 / 2 pi seam the near edge is the one at the seam.
      {0, 10, -0.05, 0.0, 0.0, 0.0},
      {20, 10, 0.05, 0.0, kGamutTwoPi, 0.0},
  };
  for (const Case &c : cases) {
    TGamutDescriptor d;
    TGamutSegment &s = d.Cell(c.i, c.j);
    SetCellPoint(s, FromPolar(c.hue, c.elevation, 30));
    s.Hue = 1.25f;
    GamutClampToSegment(c.i, c.j, d);
    const JabPoint want = FromPolar(c.wantHue, c.wantElevation, 30);
    EXPECT_LT(Dist(CellPoint(s), want), 1e-4) << c.i << " " << c.hue;
    EXPECT_EQ(s.Hue, 1.25f);  // the polar fields are not touched
  }
}

TEST(GamutClampToSegment, RaisesATinyRadiusAndIgnoresCellsOutsideTheGrid) {
  TGamutDescriptor d;  // radius 0 everywhere
  GamutClampToSegment(4, 4, d);
  EXPECT_NEAR(ToPolar(CellPoint(d.Cell(4, 4))).radius, 0.5, 1e-5);
  // Taken after the valid clamp above, so the comparison covers just the two calls with indices
  // one step outside 0..20.
  const TGamutDescriptor before = d;
  GamutClampToSegment(4, -1, d);
  GamutClampToSegment(21, 4, d);
  EXPECT_EQ(std::memcmp(&d, &before, sizeof d), 0);
}

}  // namespace
