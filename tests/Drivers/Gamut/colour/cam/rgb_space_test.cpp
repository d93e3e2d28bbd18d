/*
 * Checks the conversion between 8-bit RGB and XYZ for a space built from a matrix and one gamma
 * per channel. The tests go from bytes to XYZ, from XYZ back to bytes, or both ways, and compare
 * with worked values or with the starting bytes. XYZ built straight from linear light reaches
 * colours that byte input cannot, which is how clipping and the out-of-gamut flag are exercised.
 */
#include "Drivers/Gamut/colour/cam/rgb_space.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kv::gamut::Mat3;
using kv::gamut::Rgb8;
using kv::gamut::TRgbSpace;
using kv::gamut::Vec3;
using kv::gamut::Xyz;

TRgbSpace Srgb() {
  const Mat3 m{{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
  const double gamma[3] = {2.2, 2.2, 2.2};
  TRgbSpace s;
  kv::gamut::SetupRgbSpace(s, m, gamma);
  return s;
}

// Skips the gamma step, so a channel may lie below 0 or above 1. RgbSpaceToXyz cannot supply such
// colours because it limits its inputs to 0..255.
Xyz FromLinear(const TRgbSpace &s, double r, double g, double b) {
  const Vec3 v = kv::gamut::Mul(s.ToXyz, {r, g, b});
  return {v[0], v[1], v[2]};
}

TEST(RgbSpace, WhiteAndPurePowerWithoutToe) {
  const TRgbSpace s = Srgb();
  // White is the sum of each matrix row, for X 0.4124 + 0.3576 + 0.1805 = 0.9505.
  EXPECT_NEAR(s.White.X, 0.9505, 1e-12);
  EXPECT_NEAR(s.White.Y, 1.0, 1e-12);
  EXPECT_NEAR(s.White.Z, 1.089, 1e-12);
  const Xyz white = kv::gamut::RgbSpaceToXyz(s, 255, 255, 255);
  EXPECT_NEAR(white.Z, 1.089, 1e-12);
  // A linear toe (as in sRGB proper) would give 1/255/12.92 = 3.04e-4 here.
  EXPECT_NEAR(kv::gamut::RgbSpaceToXyz(s, 1, 1, 1).Y, 5.0770e-6, 1e-9);
}

TEST(RgbSpace, InputsOutsideTheByteRangeAreTakenAtItsEnds) {
  const TRgbSpace s = Srgb();
  const Xyz clipped = kv::gamut::RgbSpaceToXyz(s, 300, -5, 128);
  const Xyz inRange = kv::gamut::RgbSpaceToXyz(s, 255, 0, 128);
  EXPECT_EQ(clipped.X, inRange.X);
  EXPECT_EQ(clipped.Z, inRange.Z);
}

// Clips within 0.0001 of the range are rounding, not a colour out of gamut.
TEST(RgbSpace, ClippingAndTheOutOfGamutTolerance) {
  const TRgbSpace s = Srgb();
  struct Case {
    double linearRed;
    int red;
    bool flagged;
  } cases[] = {{-0.00005, 0, false}, {-0.0002, 0, true}, {1.00005, 255, false},
               {1.0002, 255, true},  {0.5, 186, false},  {0.0, 0, false}};
  for (const auto &c : cases) {
    bool flag = false;
    const Rgb8 rgb = kv::gamut::XyzToRgbSpace(s, FromLinear(s, c.linearRed, 0.5, 0.5), flag);
    EXPECT_EQ(rgb.r, c.red) << c.linearRed;
    // Linear 0.5 encodes as 255 * 0.5^(1/2.2) = 186.08, hence 186; clipping red must leave green
    // alone.
    EXPECT_EQ(rgb.g, 186) << c.linearRed;
    EXPECT_EQ(flag, c.flagged) << c.linearRed;
  }
  bool flag = false;
  const Rgb8 nan = kv::gamut::XyzToRgbSpace(s, {std::nan(""), 0.2, 0.2}, flag);
  EXPECT_EQ(nan.r, 0);
  EXPECT_FALSE(flag);  // "not >= 0" takes NaN to 0 without calling it out of gamut
}

TEST(RgbSpace, FlagIsNeverClearedByAConversion) {
  const TRgbSpace s = Srgb();
  bool flag = true;
  kv::gamut::XyzToRgbSpace(s, FromLinear(s, 0.5, 0.5, 0.5), flag);
  EXPECT_TRUE(flag);
}

TEST(RgbSpace, EveryByteSurvivesTheRoundTrip) {
  const TRgbSpace s = Srgb();
  for (int v = 0; v < 256; ++v) {
    // Fresh for each v but shared by both conversions: as a conversion never clears it, the one
    // check at the end covers the two.
    bool flag = false;
    const Rgb8 grey = kv::gamut::XyzToRgbSpace(s, kv::gamut::RgbSpaceToXyz(s, v, v, v), flag);
    EXPECT_EQ(grey.r, v);
    EXPECT_EQ(grey.g, v);
    EXPECT_EQ(grey.b, v);
    const Rgb8 mixed =
        kv::gamut::XyzToRgbSpace(s, kv::gamut::RgbSpaceToXyz(s, v, 255 - v, v / 2), flag);
    EXPECT_EQ(mixed.r, v);
    EXPECT_EQ(mixed.g, 255 - v);
    EXPECT_EQ(mixed.b, v / 2);
    EXPECT_FALSE(flag) << v;
  }
}

TEST(RgbSpace, DegenerateGammaStaysInRange) {
  const Mat3 m{{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
  const double gamma[3] = {-1.0, 1e-300, 2.2};
  TRgbSpace s;
  kv::gamut::SetupRgbSpace(s, m, gamma);
  bool flag = false;
  const Rgb8 rgb = kv::gamut::XyzToRgbSpace(s, {0, 0, 0}, flag);
  EXPECT_EQ(rgb.r, 255);  // 0^(1/-1) is infinite: saturates instead of overflowing
  // The exponent 1/1e-300 is huge but finite, and 0 raised to it stays 0.
  EXPECT_EQ(rgb.g, 0);
  EXPECT_EQ(rgb.b, 0);
}

}  // namespace
