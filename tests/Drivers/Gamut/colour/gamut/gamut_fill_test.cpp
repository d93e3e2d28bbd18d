/*
 * Tests how empty cells of a gamut grid are filled from their filled neighbours. A gap is bridged
 * by the straight chord between the colours on either side of it, and each empty cell takes the
 * point where its own centre angle meets that chord. Rows close on themselves around the hue
 * circle, while columns end on the white and black points of the grey axis. The tests start from a
 * sphere of known radius or a sampled ball, so the expected points follow from geometry.
 */
#include "Drivers/Gamut/colour/gamut/gamut_fill.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace {

using namespace kv::gamut;
using gamuttest::Dist;
using gamuttest::Sphere;

// Distance of p from the line through q and r.
double OffLine(const JabPoint &p, const JabPoint &q, const JabPoint &r) {
  // The cross product's length is the area spanned by the two vectors; divided by the line's
  // length it leaves the distance. q and r must differ, or the result is NaN and the comparison
  // fails.
  const double ux = r.a - q.a, uy = r.b - q.b, uz = r.J - q.J;
  const double vx = p.a - q.a, vy = p.b - q.b, vz = p.J - q.J;
  const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  return std::sqrt(cx * cx + cy * cy + cz * cz) / std::sqrt(ux * ux + uy * uy + uz * uz);
}

// atan2 returns -pi..pi while cell centres are counted from 0 to 2 pi.
double WrapHue(double h) {
  return h < 0 ? h + kGamutTwoPi : h;
}

TEST(GamutFillAcrossHue, PutsAGapOnTheChordAtEachCellsCentreHue) {
  TGamutDescriptor d = Sphere(30);
  const int j = 10;  // the equator: a chord there stays inside its row
  // A Count of 0 is what marks a cell as empty; its old point on the sphere stays stored until the
  // fill replaces it.
  for (int i = 3; i <= 5; ++i) d.Cell(i, j).Count = 0;
  const JabPoint lo = CellPoint(d.Cell(2, j)), hi = CellPoint(d.Cell(6, j));
  GamutFillAcrossHue(j, d);
  for (int i = 3; i <= 5; ++i) {
    const TGamutSegment &s = d.Cell(i, j);
    EXPECT_EQ(s.Count, 1);
    const JabPoint p = CellPoint(s);
    EXPECT_NEAR(WrapHue(ToPolar(p).hue), CellCentreHue(i), 1e-5) << i;
    EXPECT_LT(OffLine(p, lo, hi), 1e-4) << i;
    // The chord from cell 2 to cell 6 spans 4 hue steps, so at cell 4 it is down to 30 * cos(2
    // steps) = 24.8.
    EXPECT_LT(ToPolar(p).radius, 30) << i;  // a chord lies inside the sphere
  }
}

// Five empty cells from 18 are 18, 19, 20, 0 and 1, bridged between 17 and 2. With a sixth cell
// the gap is left as it was, points included.
TEST(GamutFillAcrossHue, ReachesAcrossTheSeamAndAtMostFiveEmptyCells) {
  struct Case {
    int firstEmpty, emptyCells;
    bool filled;
  } cases[] = {{1, 5, true}, {1, 6, false}, {18, 5, true}, {19, 6, false}};
  for (const Case &c : cases) {
    TGamutDescriptor d = Sphere(30);
    const int j = 8;
    for (int k = 0; k < c.emptyCells; ++k) d.Cell((c.firstEmpty + k) % kGamutSteps, j).Count = 0;
    const TGamutDescriptor before = d;
    GamutFillAcrossHue(j, d);
    for (int k = 0; k < c.emptyCells; ++k) {
      const int i = (c.firstEmpty + k) % kGamutSteps;
      EXPECT_EQ(d.Cell(i, j).Count, c.filled ? 1 : 0) << c.firstEmpty << "+" << k;
      if (!c.filled) {
        EXPECT_EQ(Dist(CellPoint(d.Cell(i, j)), CellPoint(before.Cell(i, j))), 0);
      }
    }
  }
}

TEST(GamutFillAcrossElevation, FillsGapsAndClosesOnTheWhiteAndBlackPoints) {
  TGamutDescriptor d = Sphere(30);
  const int i = 8;
  const int empty[] = {0, 1, 2, 12, 13, 14, 18, 19, 20};
  for (int j : empty) d.Cell(i, j).Count = 0;
  const TGamutDescriptor before = d;
  GamutFillAcrossElevation(i, d, 100, 10);
  const JabPoint white{100, 0, 0}, black{10, 0, 0};
  for (int j : empty) {
    const TGamutSegment &s = d.Cell(i, j);
    ASSERT_EQ(s.Count, 1) << j;
    const JabPoint p = CellPoint(s);
    // The chord's crossing with the line from the centre at the cell's elevation.
    EXPECT_NEAR(ToPolar(p).elevation, CellCentreElevation(j), 1e-5) << j;
    // Each gap has its own pair of ends: black and cell 3 for 0..2, cells 11 and 15 for 12..14,
    // cell 17 and white for 18..20.
    const JabPoint upper = j >= 18 ? white : CellPoint(before.Cell(i, j <= 2 ? 3 : 15));
    const JabPoint lower = j <= 2 ? black : CellPoint(before.Cell(i, j >= 18 ? 17 : 11));
    EXPECT_LT(OffLine(p, upper, lower), 1e-3) << j;
  }
}

TEST(GamutFillAll, CompletesADescriptorFromScatteredPoints) {
  TGamutDescriptor d;
  GamutReset(d, 5);
  // A ball of radius 25 sampled coarsely: many segments stay empty at first.
  for (int h = 0; h < 48; ++h)
    for (int e = -7; e <= 7; ++e) {
      const JabPoint p = FromPolar(h * kGamutTwoPi / 48, e * 0.2, 25);
      GamutAddPoint(d, p.J, p.a, p.b);
    }
  int emptyBefore = 0;
  for (const auto &row : d.Cells)
    for (const auto &s : row) emptyBefore += s.Count == 0;
  // Fifteen sampled elevations cannot reach all 21 rows, so some cells must be empty; without them
  // the fill would prove nothing.
  ASSERT_GT(emptyBefore, 0);
  // White and black are the poles of the ball, 50 + 25 and 50 - 25, so closing the columns on them
  // adds no bulge beyond its radius.
  GamutFillAll(d, 75, 25);
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j) {
      const TGamutSegment &s = d.Cell(i, j);
      EXPECT_GT(s.Count, 0) << i << "," << j;
      EXPECT_LT(ToPolar(CellPoint(s)).radius, 25.5) << i << "," << j;
    }
}

}  // namespace
