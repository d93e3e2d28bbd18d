/*
 * Checks the colour appearance model in both directions. CamSetup prepares a model from the
 * viewing conditions, after which CamForward turns XYZ into J, a, b and CamInverse goes back.
 * Three helper functions supply fixed conditions that many of the tests share. Reference values
 * pin the formulas, round trips show that the directions agree, and the remaining tests cover the
 * places where floors and clamps take over or where a setup is refused.
 */
#include "Drivers/Gamut/colour/cam/ciecam97.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kv::gamut::CamForward;
using kv::gamut::CamInverse;
using kv::gamut::CamSetup;
using kv::gamut::Jab;
using kv::gamut::TCiecam97Model;
using kv::gamut::Xyz;

// Both whites have Y = 1, so stimuli are given on a scale where 1 is the white, while J runs to
// 100 for it.
constexpr Xyz kDisplayWhite{0.95, 1.0, 1.09};
constexpr Xyz kD50{0.9642, 1.0, 0.8249};

TCiecam97Model DisplayConditions() {
  TCiecam97Model m;
  // After the model come surround, white, background, field brightness, flare and the colour of
  // the flare. Swapping two of the plain numbers would still compile.
  CamSetup(m, 3, kDisplayWhite, 0.2, 80, 0.01, kDisplayWhite);
  return m;
}

// Without flare nothing is added to the stimulus, so black can reach J = 0 exactly and a slightly
// negative stimulus gets a negative J.
TCiecam97Model D50NoFlare() {
  TCiecam97Model m;
  CamSetup(m, 3, kD50, 0.2, 33, 0, kD50);
  return m;
}

// Dark surround, a background below the floor, a bright field and a flare
// light of another colour than the white.
TCiecam97Model DarkWithColouredFlare() {
  TCiecam97Model m;
  // CamSetup raises the background of 0.001 to its floor of 0.005.
  CamSetup(m, 1, kD50, 0.001, 200, 0.02, {1.0, 1.0, 1.0});
  return m;
}

void ExpectNear(const Jab &got, const Jab &want, double tol, const char *what) {
  EXPECT_NEAR(got.J, want.J, tol) << what;
  EXPECT_NEAR(got.a, want.a, tol) << what;
  EXPECT_NEAR(got.b, want.b, tol) << what;
}

// The tolerance is absolute, which suits XYZ values around 1. InverseClampsResponses has results
// above 1000 and uses a relative tolerance instead.
void ExpectNear(const Xyz &got, const Xyz &want, double tol, const char *what) {
  EXPECT_NEAR(got.X, want.X, tol) << what;
  EXPECT_NEAR(got.Y, want.Y, tol) << what;
  EXPECT_NEAR(got.Z, want.Z, tol) << what;
}

// Reference values from a separate implementation of the same formulas.
// The negative stimulus (-0.001, 0, 0) pins the saturation floor: without
// flare it keeps its own denominator (flooring it would give a = -15.6157).
TEST(Ciecam97, ForwardMatchesReferenceValues) {
  struct Case {
    const char *name;
    // A function instead of a finished model, so that every row is computed with a freshly set up
    // one.
    TCiecam97Model (*model)();
    Xyz in;
    Jab want;
  } cases[] = {
      {"display white",
       DisplayConditions,
       {0.95, 1, 1.09},
       {100, -0.512594722775991, -0.308059438638784}},
      {"display red",
       DisplayConditions,
       {0.4124, 0.2126, 0.0193},
       {46.3707761482497, 169.511562882797, 82.5345571272283}},
      {"display grey-blue",
       DisplayConditions,
       {0.18, 0.19, 0.25},
       {38.0909847129989, -4.57845095762896, -15.158681175988}},
      {"display dark",
       DisplayConditions,
       {0.01, 0.012, 0.02},
       {8.24346026458649, -9.92991027151012, -11.3322090861154}},
      {"display negative",
       DisplayConditions,
       {-0.001, 0, 0},
       {4.69761746698635, -6.94716039836236, -0.368698553155401}},
      {"d50 green",
       D50NoFlare,
       {0.3576, 0.7152, 0.1192},
       {78.1668494183658, -115.057085614558, 89.3921001038716}},
      {"d50 dark",
       D50NoFlare,
       {0.01, 0.012, 0.02},
       {5.08135082703133, -12.617699849903, -20.7453310021883}},
      {"d50 negative",
       D50NoFlare,
       {-0.001, 0, 0},
       {-0.193587114703068, -15.702244752505, -0.245826408051114}},
      {"dark red",
       DarkWithColouredFlare,
       {0.4124, 0.2126, 0.0193},
       {65.6873287718986, 199.135730291492, 89.1002695908725}},
      {"dark negative",
       DarkWithColouredFlare,
       {-0.001, 0, 0},
       {24.59642072028, -5.4677012414336, -13.5368005195546}},
  };
  // On values up to about 200, 1e-9 leaves room for rounding but not for a changed constant in the
  // formulas.
  for (const auto &c : cases) ExpectNear(CamForward(c.model(), c.in), c.want, 1e-9, c.name);
}

// {100, 0, 0} does not give back the display white but a neighbour, (0.9512, 0.9995, 1.0861),
// because the white itself has a small a and b. The black row shows that XYZ is not cut at 0: once
// the flare of 0.01 is taken off again, Y is about -0.01.
TEST(Ciecam97, InverseMatchesReferenceValues) {
  struct Case {
    const char *name;
    TCiecam97Model (*model)();
    Jab in;
    Xyz want;
  } cases[] = {
      {"display white",
       DisplayConditions,
       {100, 0, 0},
       {0.951239951202221, 0.999510028021501, 1.08610838718271}},
      {"display violet",
       DisplayConditions,
       {50, 40, -30},
       {0.350106990013253, 0.282278756234919, 0.487851324217277}},
      {"display yellow-green",
       DisplayConditions,
       {20, -10, 60},
       {0.0547490630678997, 0.0653564419174619, -0.00512581136788104}},
      {"display cyan",
       DisplayConditions,
       {70, -50, -5},
       {0.40026974577739, 0.548104553472003, 0.617402803768487}},
      {"display black",
       DisplayConditions,
       {0, 5, 5},
       {-0.00959284498427635, -0.0101752194996894, -0.014695884027612}},
      {"display clamped",
       DisplayConditions,
       {60, 3000, 10},
       {3.81103432588933, 0.082119803386171, 0.0997574674254757}},
      {"d50 white",
       D50NoFlare,
       {100, 0, 0},
       {0.967112342367468, 0.999389453907428, 0.840187146137298}},
      {"d50 cyan",
       D50NoFlare,
       {70, -50, -5},
       {0.420810673646278, 0.563888531139966, 0.495463817093656}},
      {"d50 clamped",
       D50NoFlare,
       {60, 3000, 10},
       {3.99892347871924, 0.156352552460892, 0.0536438945337095}},
  };
  for (const auto &c : cases) ExpectNear(CamInverse(c.model(), c.in), c.want, 1e-9, c.name);
}

// The white itself has J = 100 under every condition and comes back from the
// inverse. Its a, b are not 0: adaptation is incomplete (D < 1), which leaves
// the display white at about (-0.51, -0.31).
TEST(Ciecam97, OwnWhiteRoundTrip) {
  // Sixty combinations of surround, field brightness and flare. Lightness is measured against the
  // response to the white under the same conditions, so J has to be 100 in all of them.
  for (int surround : {1, 2, 3, 4, 7}) {
    for (double la : {1.0, 33.0, 80.0, 1000.0}) {
      for (double flare : {0.0, 0.01, 0.05}) {
        TCiecam97Model m;
        CamSetup(m, surround, kD50, 0.2, la, flare, kD50);
        const Jab j = CamForward(m, kD50);
        EXPECT_NEAR(j.J, 100, 1e-9) << surround << " " << la << " " << flare;
        // Feeds back j with its small a and b. {100, 0, 0} would return the adopted white instead
        // of kD50.
        ExpectNear(CamInverse(m, j), kD50, 1e-9, "white back");
      }
    }
  }
  const Jab display = CamForward(DisplayConditions(), kDisplayWhite);
  EXPECT_NEAR(display.a, -0.51, 0.005);
  EXPECT_NEAR(display.b, -0.31, 0.005);
}

// Colours all round the hue circle, on the axes and on both diagonals, come
// back from the inverse. A wrong sign rule lands them in the opposite quadrant.
TEST(Ciecam97, InverseRoundTripAllRoundTheHueCircle) {
  const TCiecam97Model models[] = {DisplayConditions(), D50NoFlare(), DarkWithColouredFlare()};
  for (const auto &m : models) {
    for (double hue = 0; hue < 360; hue += 15) {
      for (double chroma : {0.5, 20.0, 60.0}) {
        // In the dark surround a stimulus next to black already has J = 24.6, so lightness 10
        // there stands for negative XYZ, which both directions have to carry through uncut.
        for (double lightness : {10.0, 50.0, 90.0}) {
          const double rad = hue * 3.14159265358979323846 / 180;
          const Jab in{lightness, chroma * std::cos(rad), chroma * std::sin(rad)};
          // Going from Jab to XYZ and back lets the grid hit the hue angles directly, which a grid
          // of XYZ values would not.
          ExpectNear(CamForward(m, CamInverse(m, in)), in, 1e-7, "hue circle");
        }
      }
    }
  }
}

TEST(Ciecam97, HueTableIntervals) {
  struct Case {
    double h, e;
  } cases[] = {{0, 0.8565},   {10.07, 0.82825},    {20.14, 0.8},  {55.07, 0.75},
               {90, 0.7},     {127.125, 0.85},     {164.25, 1.0}, {200.89, 1.1},
               {237.53, 1.2}, {298.765, 1.028250}, {360, 0.8565}};
  // The cases are the ends and midpoints of the intervals, which pins linear interpolation: 55.07
  // lies halfway between 20.14 and 90, and 0.75 halfway between 0.8 and 0.7. Hue 0 and 360 agree,
  // so the circle closes without a step.
  for (const auto &c : cases) EXPECT_NEAR(kv::gamut::HueEccentricity(c.h), c.e, 1e-12) << c.h;
  // Just past a boundary the next interval's slope takes over.
  EXPECT_LT(kv::gamut::HueEccentricity(90.0001), 0.7 + 1e-5);
  // The next slope is 0.3 / 74.25, about 0.004 per degree, so 0.0001 degrees add about 4e-7.
  // Staying on the falling slope would give less than 0.7.
  EXPECT_GT(kv::gamut::HueEccentricity(90.0001), 0.7);
}

// Extreme chroma drives the compressed responses far outside -38 ... 40
// (for (50, 1e5, 0) they would be 85.3, -148.6, -31.6); clamped there, the
// decompression stays defined and the result matches the reference.
TEST(Ciecam97, InverseClampsResponses) {
  const TCiecam97Model m = DisplayConditions();
  struct Case {
    Jab in;
    Xyz want;
  } cases[] = {
      {{50, 1e5, 0}, {1548.4576813057452, -203.34182313440593, -24.8101468970392}},
      {{50, 0, 1e5}, {1436.1743589229495, -205.78506779817758, -576.9900167468924}},
      {{50, 0, -1e5}, {870.2636207149195, 152.44150756500028, -579.1320671105331}},
  };
  for (const auto &c : cases) {
    const Xyz got = CamInverse(m, c.in);
    // The tolerance scales with the expected value; fabs keeps it positive for the negative ones.
    EXPECT_NEAR(got.X, c.want.X, 1e-9 * std::fabs(c.want.X)) << c.in.a << " " << c.in.b;
    EXPECT_NEAR(got.Y, c.want.Y, 1e-9 * std::fabs(c.want.Y)) << c.in.a << " " << c.in.b;
    EXPECT_NEAR(got.Z, c.want.Z, 1e-9 * std::fabs(c.want.Z)) << c.in.a << " " << c.in.b;
  }
  for (double hue = 0; hue < 360; hue += 7.5) {
    for (double chroma : {1e3, 1e5, 1e9}) {
      const double rad = hue * 3.14159265358979323846 / 180;
      const Xyz got = CamInverse(m, {50, chroma * std::cos(rad), chroma * std::sin(rad)});
      // A fractional power of a negative number gives NaN, so a response that slipped past the
      // clamp would show here.
      EXPECT_TRUE(std::isfinite(got.X) && std::isfinite(got.Y) && std::isfinite(got.Z))
          << hue << " " << chroma;
    }
  }
}

TEST(Ciecam97, InverseFloorsLightness) {
  const TCiecam97Model m = D50NoFlare();
  const Xyz floor = CamInverse(m, {0.01, 5, -3});
  // 0.005 lies between 0 and the floor of 0.01. NaN fails every comparison, so the floor has to be
  // written in a way that sends it to 0.01 as well.
  for (double j : {0.0, -20.0, 0.005, std::nan("")}) {
    const Xyz got = CamInverse(m, {j, 5, -3});
    EXPECT_EQ(got.X, floor.X) << j;
    EXPECT_EQ(got.Y, floor.Y) << j;
    EXPECT_EQ(got.Z, floor.Z) << j;
  }
}

TEST(Ciecam97, GreyInputsGiveZeroChromaWithoutDivision) {
  // Black without flare gives unit responses in all three channels, so a'
  // and b' vanish (up to rounding) and the chroma must not be divided by them.
  const TCiecam97Model m = D50NoFlare();
  const Jab black = CamForward(m, {0, 0, 0});
  EXPECT_EQ(black.J, 0);
  EXPECT_EQ(black.a, 0);
  EXPECT_EQ(black.b, 0);
  // With a = b = 0 there is no hue direction to work from, yet the result has to be finite.
  const Xyz back = CamInverse(m, {50, 0, 0});
  EXPECT_TRUE(std::isfinite(back.X) && std::isfinite(back.Y) && std::isfinite(back.Z));
}

TEST(Ciecam97, BackgroundBelowFloorActsAsFloor) {
  TCiecam97Model low, floor;
  CamSetup(low, 3, kD50, 0.0001, 80, 0.01, kD50);
  CamSetup(floor, 3, kD50, 0.005, 80, 0.01, kD50);
  // The floor is applied during setup, so the model stores 0.005 and not the 0.0001 passed in.
  EXPECT_EQ(low.Yb, 0.005);
  EXPECT_EQ(low.n, floor.n);
  const Jab a = CamForward(low, {0.3, 0.2, 0.1});
  const Jab b = CamForward(floor, {0.3, 0.2, 0.1});
  EXPECT_EQ(a.J, b.J);
  EXPECT_EQ(a.a, b.a);
}

TEST(Ciecam97, ValidViewingRefusesWhatCannotBeSetUp) {
  EXPECT_TRUE(kv::gamut::ValidViewing(kD50, 80, 0.01, kD50));
  EXPECT_TRUE(kv::gamut::ValidViewing(kD50, 80, 0, {0, 0, 0}));  // no flare: colour unused
  EXPECT_FALSE(kv::gamut::ValidViewing({0.9, 0, 0.8}, 80, 0.01, kD50));
  EXPECT_FALSE(kv::gamut::ValidViewing(kD50, 0, 0.01, kD50));
  // With flare in use its colour needs a Y above 0, whereas the zero colour above passes because
  // the flare is 0.
  EXPECT_FALSE(kv::gamut::ValidViewing(kD50, 80, 0.01, {1, 0, 1}));
  EXPECT_FALSE(kv::gamut::ValidViewing(kD50, 80, -0.5, kD50));
  // A plain test for "0 or less" would let NaN through, since that comparison is false.
  EXPECT_FALSE(kv::gamut::ValidViewing(kD50, std::nan(""), 0.01, kD50));
}

}  // namespace
