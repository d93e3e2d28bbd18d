#include "Drivers/Gamut/colour/gma/gma_compress.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "tests/Drivers/Gamut/colour/gma/gma_fixtures.h"

namespace {

using namespace kv::gamut;
using gmatest::DistFrom;

// Compression centres lie at J = 50 with the default record, so distances
// are measured from the centre of both spheres.
JabPoint Compress(const GmaContext &ctx, const JabPoint &in) {
  JabPoint p = in;
  GmaCompress(ctx, p.J, p.a, p.b);
  return p;
}

TEST(GmaCompress, KeepsColoursWithinTheKneeWhereTheyAre) {
  auto g = gmatest::Spheres();
  const TGmaRecord r = gmatest::DefaultRecord();  // Clipping 0.85: knee at about 25.5 of 30
  const GmaContext ctx{r, *g, true};
  for (double hue : {0.3, 2.0, 4.5})
    for (double elevation : {-0.8, 0.0, 0.6})
      for (double dist : {2.0, 12.0, 24.0}) {
        const JabPoint in = FromPolar(hue, elevation, dist);
        const JabPoint out = Compress(ctx, in);
        EXPECT_LT(gamuttest::Dist(in, out), 1e-9) << hue << " " << elevation << " " << dist;
      }
}

TEST(GmaCompress, TakesTheSourceBoundaryOntoTheDestinationBoundary) {
  auto g = gmatest::Spheres();
  const TGmaRecord r = gmatest::DefaultRecord();
  const GmaContext ctx{r, *g, true};
  for (double hue : {0.3, 2.0, 4.5})
    for (double elevation : {-0.8, 0.0, 0.6}) {
      const double u = GamutRayDistance(g->MappedGamut, hue, elevation, 10, 50, g->MappedBlackJ);
      const double v = GamutRayDistance(g->DestGamut, hue, elevation, 10, 50, g->DestBlackJ);
      const JabPoint out = Compress(ctx, FromPolar(hue, elevation, u));
      EXPECT_NEAR(DistFrom(50, out), v, 1e-9) << hue << " " << elevation;
      // Beyond the source boundary the colour clips onto the destination's.
      EXPECT_NEAR(DistFrom(50, Compress(ctx, FromPolar(hue, elevation, u + 20))), v, 1e-9);
      // In between, distances grow with the source distance and stay inside.
      double previous = 0;
      for (double d = 26; d <= u; d += 4) {
        const double got = DistFrom(50, Compress(ctx, FromPolar(hue, elevation, d)));
        EXPECT_GT(got, previous);
        EXPECT_LE(got, v + 1e-9);
        previous = got;
      }
    }
}

TEST(GmaCompress, ShiftsTheHueAndNothingElseWithinTheKnee) {
  auto g = gmatest::Spheres();
  TGmaRecord r = gmatest::DefaultRecord();
  gmatest::SetAllHues(r, kGmaHueShift, 0.1);  // 5 degrees
  const GmaContext ctx{r, *g, true};
  const JabPoint in = FromPolar(1.0, 0.3, 15);
  const JabPoint out = Compress(ctx, in);
  const PolarPoint p = ToPolar(out);
  EXPECT_NEAR(p.hue, 1.0 + 5 * kGamutPi / 180, 1e-9);
  EXPECT_NEAR(p.elevation, 0.3, 1e-9);
  EXPECT_NEAR(p.radius, 15, 1e-9);
}

TEST(GmaCompress, CentresOnTheLightnessWindow) {
  auto g = gmatest::Spheres();
  TGmaRecord r = gmatest::DefaultRecord();
  gmatest::SetAllHues(r, kGmaTarget, 0.2);  // centre at J = 60 for every colour
  const GmaContext ctx{r, *g, true};
  // A colour far outside along the horizontal through J = 60: clipped to the
  // sphere's half chord there, keeping its lightness.
  const JabPoint out = Compress(ctx, {60, 0, 80});
  EXPECT_NEAR(out.J, 60, 1e-9);
  EXPECT_NEAR(out.b, std::sqrt(30.0 * 30 - 10 * 10), 0.5);
}

}  // namespace
