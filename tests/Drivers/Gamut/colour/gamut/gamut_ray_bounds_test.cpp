#include "Drivers/Gamut/colour/gamut/gamut_ray_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace {

using namespace kv::gamut;

bool SameBits(double x, double y) {
  return std::memcmp(&x, &y, sizeof x) == 0;
}

// A lumpy gamut: every cell's radius, lightness and hue moved at random, the
// way measured gamuts wander about their segments.
TGamutDescriptor Lumpy(std::mt19937 &g, double radius, double spread) {
  std::uniform_real_distribution<double> u(-1, 1);
  TGamutDescriptor d;
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j) {
      const double hue = CellCentreHue(i) + 0.45 * kGamutHueStep * u(g);
      const double el = CellCentreElevation(j) + 0.45 * kGamutElevationStep * u(g);
      JabPoint p = FromPolar(hue, el, radius * (1 + spread * u(g)));
      p.J += 3 * spread * u(g);
      SetCellPoint(d.Cell(i, j), p);
      d.Cell(i, j).Count = 1;
    }
  return d;
}

struct Named {
  std::string name;
  TGamutDescriptor d;
};

std::vector<Named> Descriptors() {
  std::mt19937 g(14);
  std::vector<Named> out;
  out.push_back({"sphere", gamuttest::Sphere(30)});
  out.push_back({"small sphere", gamuttest::Sphere(4)});
  TGamutDescriptor centre;  // every point at the centre
  out.push_back({"point", centre});
  out.push_back({"lumpy", Lumpy(g, 40, 0.3)});
  out.push_back({"very lumpy", Lumpy(g, 35, 0.9)});
  // Cells a damaged profile can give: not a number, far away, folded inward.
  TGamutDescriptor damaged = Lumpy(g, 40, 0.3);
  damaged.Cell(3, 10).A = std::numeric_limits<float>::quiet_NaN();
  damaged.Cell(8, 4).J = 1e30f;
  damaged.Cell(15, 12).B = -std::numeric_limits<float>::infinity();
  SetCellPoint(damaged.Cell(18, 7), {50, 0, 0});
  out.push_back({"damaged", damaged});
  return out;
}

// The search with bounds gives the plain search's distance, to the bit, for
// rays of every direction from every centre lightness, and for rays through
// the boundary's own cell points (which lie on the ray, the rarest case).
TEST(GamutRayBounds, SearchGivesThePlainSearchsDistanceToTheBit) {
  std::mt19937 g(2026);
  std::uniform_real_distribution<double> hue(-kGamutPi, kGamutPi), chroma(0, 150),
      lightness(-10, 110), centre(1, 99), black(0, 40);
  for (const Named &n : Descriptors()) {
    const GamutRayBounds bounds = MakeGamutRayBounds(n.d);
    int crossed = 0;
    auto check = [&](const HuePlane &plane, double Cp, double Jp, double Jc, double Jblack) {
      const double plain = GamutRayDistanceAt(n.d, plane, Cp, Jp, Jc, Jblack);
      const double bounded = GamutRayDistanceAt(n.d, bounds, plane, Cp, Jp, Jc, Jblack);
      if (plain > 0) ++crossed;
      ASSERT_TRUE(SameBits(plain, bounded))
          << n.name << ": hue " << plane.hue << " Cp " << Cp << " Jp " << Jp << " Jc " << Jc
          << " Jblack " << Jblack << ": " << plain << " vs " << bounded;
    };
    for (int r = 0; r < 20000 && !HasFatalFailure(); ++r)
      check(MakeHuePlane(hue(g)), r % 50 == 0 ? 1.5 * r / 20000 : chroma(g), lightness(g),
            centre(g), black(g));
    for (int i = 0; i < kGamutSteps; ++i)
      for (int j = 0; j < kGamutSteps; ++j) {
        const JabPoint p = CellPoint(n.d.Cell(i, j));
        const double C = std::sqrt(p.a * p.a + p.b * p.b);
        check(MakeHuePlane(std::atan2(p.b, p.a)), C, p.J, centre(g), black(g));
        if (HasFatalFailure()) return;
      }
    if (HasFatalFailure()) return;
    if (n.name != "point") {
      EXPECT_GT(crossed, 10000) << n.name << ": most rays meet the boundary";
    }
  }
}

TEST(GamutRayBounds, RowsOfADamagedDescriptorHaveNoBound) {
  TGamutDescriptor d = gamuttest::Sphere(30);
  d.Cell(5, 9).J = std::numeric_limits<float>::quiet_NaN();
  d.Cell(12, 3).A = 5e4f;
  const GamutRayBounds b = MakeGamutRayBounds(d);
  // Columns 4, 5 and 6 see cell (5, 9); 11, 12 and 13 see cell (12, 3).
  for (int k : {4, 5, 6}) EXPECT_TRUE(std::isnan(b.Jmin[k][9])) << k;
  for (int k : {11, 12, 13}) EXPECT_TRUE(std::isnan(b.Cmax[k][3])) << k;
  EXPECT_FALSE(std::isnan(b.Jmin[7][9]));
  // A sound row: the lightness range and largest chroma of its three cells.
  double lo = 1e9, hi = -1e9, cmax = 0;
  for (int col : {19, 20, 0}) {
    const JabPoint p = CellPoint(d.Cell(col, 15));
    lo = std::min(lo, p.J);
    hi = std::max(hi, p.J);
    cmax = std::max(cmax, std::sqrt(p.a * p.a + p.b * p.b));
  }
  EXPECT_EQ(b.Jmin[20][15], lo);
  EXPECT_EQ(b.Jmax[20][15], hi);
  EXPECT_EQ(b.Cmax[20][15], cmax);
  // The chroma's lower bound: on the sphere's equator the three cells' chords
  // stay near the radius; cells that all sit on the axis bound it by 0.
  const GamutRayBounds sphere = MakeGamutRayBounds(gamuttest::Sphere(30));
  for (int k = 0; k < kGamutSteps; ++k) {
    EXPECT_GT(sphere.Cmin[k][10], 28) << k;
    EXPECT_LE(sphere.Cmin[k][10], 30 * std::cos(CellCentreElevation(10))) << k;
  }
  EXPECT_EQ(MakeGamutRayBounds(TGamutDescriptor{}).Cmin[4][4], 0);
}

}  // namespace
