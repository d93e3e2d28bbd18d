/*
 * Checks the compression that works with a cusp and two lines, on a destination sphere of radius
 * 30 and a source sphere of 60. Near-neutral colours and reachable colours between the lines must
 * stay, while colours outside must come inside with their hue kept.
 */
#include "Drivers/Gamut/colour/gma/gma_compress_kclip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/Drivers/Gamut/colour/gma/gma_fixtures.h"

namespace {

using namespace kv::gamut;

// With the default record the cusp lies at J = 50, C = 50; the printer's
// black (J = 20) and white are joined to it by the black and white lines.
TEST(GmaCompressKClip, LeavesNearNeutralColoursAlone) {
  auto g = gmatest::Spheres();
  const TGmaRecord r = gmatest::DefaultRecord();
  const GmaContext ctx{r, *g, true};
  // Chroma here is about 0.92. The exact comparisons demand that the values are left untouched,
  // not computed again to nearly the same.
  double J = 97, a = 0.6, b = -0.7;
  GmaCompressKClip(ctx, J, a, b);
  EXPECT_EQ(J, 97);
  EXPECT_EQ(a, 0.6);
  EXPECT_EQ(b, -0.7);
}

// Each case starts outside the destination: "light" is hypot(30, 40) = 50 from the centre, "light,
// near white" about 43.7, against a radius of 30.
TEST(GmaCompressKClip, BringsColoursOfEveryRegionIntoTheDestinationKeepingTheirHue) {
  auto g = gmatest::Spheres();
  const TGmaRecord r = gmatest::DefaultRecord();
  const GmaContext ctx{r, *g, true};
  struct Case {
    const char *region;
    double J, C;
  } cases[] = {
      {"between the lines", 50, 45}, {"light", 80, 40},
      {"light, near white", 92, 12}, {"dark", 30, 40},
      {"dark, deep", 12, 30},        {"beyond the cusp", 50, 55},
  };
  for (const Case &c : cases)
    for (double hue : {0.5, 2.8, 5.0}) {
      JabPoint p{c.J, c.C * std::cos(hue), c.C * std::sin(hue)};
      GmaCompressKClip(ctx, p.J, p.a, p.b);
      ASSERT_TRUE(std::isfinite(p.J) && std::isfinite(p.a) && std::isfinite(p.b)) << c.region;
      EXPECT_LE(gmatest::DistFrom(50, p), 30.0 + 0.5) << c.region << " " << hue;
      // On the neutral axis hue has no meaning, so it is compared only where some chroma is left.
      if (std::hypot(p.a, p.b) > 1e-6) {
        // atan2 gives hue 5.0 as about -1.28; remainder takes out the full turn before the
        // comparison.
        EXPECT_NEAR(std::remainder(std::atan2(p.b, p.a) - hue, 2 * kGamutPi), 0, 1e-9) << c.region;
      }
    }
}

TEST(GmaCompressKClip, KeepsAColourBetweenTheLinesThatThePrinterReaches) {
  auto g = gmatest::Spheres();
  const TGmaRecord r = gmatest::DefaultRecord();
  const GmaContext ctx{r, *g, true};
  // Chroma 15 and 5 above the centre make a distance of about 15.8, well within 30.
  double J = 55, a = 12, b = -9;
  GmaCompressKClip(ctx, J, a, b);
  EXPECT_NEAR(J, 55, 1e-9);
  EXPECT_NEAR(a, 12, 1e-9);
  EXPECT_NEAR(b, -9, 1e-9);
}

}  // namespace
