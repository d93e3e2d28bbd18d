#include "Drivers/Gamut/colour/gamut/gamut_ray.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace {

using namespace kv::gamut;
using gamuttest::Dist;
using gamuttest::Sphere;

double RayDistance(const TGamutDescriptor &d, const JabPoint &colour, double Jc, double Jblack) {
  const PolarPoint p = ToPolar(colour);
  return GamutRayDistance(d, p.hue, p.elevation, p.radius, Jc, Jblack);
}

TEST(GamutRayDistance, GreyColoursRunAlongTheAxis) {
  const TGamutDescriptor d = Sphere(30);
  const double Jc = 50, Jblack = 20;
  struct Case {
    double dJ, chroma, want;
  } cases[] = {
      {0.1, 0, 0},        {0.2, 0, 100 - Jc}, {-0.1, 0, 0}, {-0.2, 0, Jc - Jblack},
      {0.15, 0, 0},        // the dead band includes its edge
      {5, 1.5, 100 - Jc},  // chroma 1.5 still counts as grey
  };
  for (const Case &c : cases) {
    EXPECT_DOUBLE_EQ(RayDistance(d, {Jc + c.dJ, c.chroma, 0}, Jc, Jblack), c.want)
        << c.dJ << " " << c.chroma;
  }
}

TEST(GamutRayDistance, FindsTheBoundaryOfASphere) {
  const double R = 30;
  const TGamutDescriptor d = Sphere(R);
  // From the centre every direction meets the sphere; between the cells'
  // points the boundary is a chord, slightly inside.
  for (double hue : {0.1, 1.0, 2.5, 3.2, 4.4, 6.2})
    for (double elevation : {-1.2, -0.6, 0.0, 0.3, 0.9, 1.3}) {
      const double dist = RayDistance(d, FromPolar(hue, elevation, 10), 50, 20);
      EXPECT_LE(dist, R + 1e-3) << hue << " " << elevation;
      EXPECT_GE(dist, R * 0.97) << hue << " " << elevation;
    }
  // From an off-centre lightness, horizontally: the sphere's half chord.
  const double Jc = 60;
  const double dist = RayDistance(d, {Jc, 0, 25}, Jc, 20);
  EXPECT_NEAR(dist, std::sqrt(R * R - 10 * 10), 0.5);
}

TEST(GamutRayDistance, ReturnsMinusOneWhenTheRayMissesTheBoundary) {
  // Everything of this gamut lies above J = 45, the black point included:
  // a horizontal ray at J = 20 crosses nothing.
  const TGamutDescriptor d = Sphere(5);
  EXPECT_EQ(RayDistance(d, {20, 40, 0}, 20, 45), -1);
}

TEST(GamutBoundaryInHuePlane, ReturnsTheCellsOwnPointAtItsCentreHue) {
  TGamutDescriptor d = Sphere(30);
  SetCellPoint(d.Cell(7, 4), FromPolar(CellCentreHue(7), CellCentreElevation(4), 22));
  const JabPoint p = GamutBoundaryInHuePlane(4, d, CellCentreHue(7));
  EXPECT_LT(Dist(p, CellPoint(d.Cell(7, 4))), 1e-9);
  // Between two centres the point lies in the plane, between the two cells.
  const double hue = CellCentreHue(7) + 0.3 * kGamutHueStep;
  const JabPoint q = GamutBoundaryInHuePlane(4, d, hue);
  EXPECT_NEAR(-q.a * std::sin(hue) + q.b * std::cos(hue), 0, 1e-9);
  EXPECT_GT(ToPolar(q).radius, 22);
  EXPECT_LT(ToPolar(q).radius, 30);
}

TEST(GamutMaxChroma, IsTheWidestRowOfTheHuePlane) {
  TGamutDescriptor d = Sphere(30);
  EXPECT_NEAR(GamutMaxChroma(d, CellCentreHue(3)), 30, 1e-4);
  SetCellPoint(d.Cell(3, 12), FromPolar(CellCentreHue(3), CellCentreElevation(12), 45));
  EXPECT_NEAR(GamutMaxChroma(d, CellCentreHue(3)), 45 * std::cos(CellCentreElevation(12)), 1e-4);
  // Rows 0 and 20 do not count.
  SetCellPoint(d.Cell(3, 20), FromPolar(CellCentreHue(3), 0, 80));
  EXPECT_NEAR(GamutMaxChroma(d, CellCentreHue(3)), 45 * std::cos(CellCentreElevation(12)), 1e-4);
}

TEST(GamutRadiusAt, MeasuresTheBoundaryRadiusInADirection) {
  const TGamutDescriptor d = Sphere(30);
  for (double hue : {0.2, 2.0, 5.0})
    for (double elevation : {-1.0, -0.2, 0.0, 0.5, 1.1}) {
      const double r = GamutRadiusAt(d, hue, elevation, 300, 0, 20);
      EXPECT_LE(r, 30 + 1e-3) << hue << " " << elevation;
      EXPECT_GE(r, 30 * 0.97) << hue << " " << elevation;
    }
  // Along the axis: 50 upward, down to the black point below.
  EXPECT_EQ(GamutRadiusAt(d, 1.0, kGamutPi / 2, 300, 0, 20), 50);
  EXPECT_EQ(GamutRadiusAt(d, 1.0, -kGamutPi / 2, 300, 0, 20), 30);
}

}  // namespace
