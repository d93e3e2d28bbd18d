#include "Drivers/Gamut/colour/cam/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace {

using namespace kv::gamut;

// Each test works on its own start-up state, so whatever other modules'
// tests do to the engine's global models cannot leak in.
class Conversions : public ::testing::Test {
 protected:
  ModelState s;
};

TEST_F(Conversions, DisplayWhiteIsTheAppearanceWhite) {
  const Jab white = RGBToJab(s, 255, 255, 255);
  EXPECT_NEAR(white.J, 100, 1e-9);
  EXPECT_NEAR(white.a, 0, 1e-9);
  EXPECT_NEAR(white.b, 0, 1e-9);
  const Jab media = LabToJab(s, {100, 0, 0});
  EXPECT_NEAR(media.J, 100, 1e-9);
  EXPECT_NEAR(media.a, 0, 1e-9);
  EXPECT_NEAR(media.b, 0, 1e-9);
}

TEST_F(Conversions, RgbThroughJabAndBackIsExact) {
  for (int r = 0; r < 256; r += 5)
    for (int g = 0; g < 256; g += 5)
      for (int b = 0; b < 256; b += 5) {
        const Rgb8 back = JabToRGB(s, RGBToJab(s, r, g, b));
        ASSERT_TRUE(back.r == r && back.g == g && back.b == b)
            << r << " " << g << " " << b << " -> " << back.r << " " << back.g << " " << back.b;
      }
  EXPECT_FALSE(s.OutOfGamutFlag.Get());
}

// Lab colours whose XYZ would be negative are cut to 0 on the way in and
// cannot come back; the others must.
TEST_F(Conversions, LabThroughJabAndBack) {
  int checked = 0;
  for (double L = 5; L <= 100; L += 5)
    for (double a = -80; a <= 80; a += 10)
      for (double b = -80; b <= 80; b += 10) {
        const Xyz xyz = LabToXYZ(s, {L, a, b});
        if (xyz.X <= 0 || xyz.Z <= 0) continue;
        ++checked;
        const Lab back = JabToLab(s, LabToJab(s, {L, a, b}));
        EXPECT_NEAR(back.L, L, 1e-6) << L << " " << a << " " << b;
        EXPECT_NEAR(back.a, a, 1e-6) << L << " " << a << " " << b;
        EXPECT_NEAR(back.b, b, 1e-6) << L << " " << a << " " << b;
      }
  EXPECT_GT(checked, 5000);  // the filter must not hollow the grid out
}

TEST_F(Conversions, InverseToRgbFloorsLightness) {
  const Rgb8 floor = JabToRGB(s, {0.01, 4, -6});
  for (double j : {0.0, -30.0, 0.001}) {
    const Rgb8 got = JabToRGB(s, {j, 4, -6});
    EXPECT_TRUE(got.r == floor.r && got.g == floor.g && got.b == floor.b) << j;
  }
}

TEST_F(Conversions, OutOfGamutFlagIsSetByClipsAndNeverCleared) {
  EXPECT_FALSE(s.OutOfGamutFlag.Get());
  JabToRGB(s, {50, 0, 0});
  EXPECT_FALSE(s.OutOfGamutFlag.Get());
  const Rgb8 clipped = JabToRGB(s, {50, 150, -150});  // far beyond the display's purples
  EXPECT_TRUE(s.OutOfGamutFlag.Get());
  EXPECT_TRUE(clipped.r >= 0 && clipped.r <= 255 && clipped.g >= 0 && clipped.b <= 255);
  JabToRGB(s, {50, 0, 0});
  EXPECT_TRUE(s.OutOfGamutFlag.Get());
  s.OutOfGamutFlag.Clear();
  LabToRGB(s, {50, 0, 0});
  EXPECT_FALSE(s.OutOfGamutFlag.Get());
}

TEST_F(Conversions, NeutraliseDisplayBlack) {
  const Jab k = s.DisplayBlackJab;
  ASSERT_GT(k.J, 1);  // flare lifts the display black
  ASSERT_GT(std::hypot(k.a, k.b), 0.05);
  struct Case {
    Jab in;
    double share;  // of the black's cast that is removed
  } cases[] = {{{100, 3, -4}, 0},
               {{k.J, k.a, k.b}, 1},
               {{(k.J + 100) / 2, 10, 10}, 0.5},
               {{0, 1, 1}, 1 + k.J / (100 - k.J)}};  // below the black: not clamped
  for (const auto &c : cases) {
    const Jab out = NeutraliseDisplayBlack(s, c.in);
    EXPECT_EQ(out.J, c.in.J);
    EXPECT_NEAR(out.a, c.in.a - c.share * k.a, 1e-12) << c.in.J;
    EXPECT_NEAR(out.b, c.in.b - c.share * k.b, 1e-12) << c.in.J;
  }
  const Jab black = NeutraliseDisplayBlack(s, RGBToJab(s, 0, 0, 0));
  EXPECT_NEAR(black.a, 0, 1e-12);
  EXPECT_NEAR(black.b, 0, 1e-12);
}

TEST(TableCoords, NormaliseClampsAndDenormaliseInverts) {
  struct Case {
    Jab in;
    TableCoord want;
  } cases[] = {{{120, 0, 0}, {0, 0, 1}},      {{50, -400, 0}, {-1, 0, 0}},
               {{-10, 0, 900}, {0, 1, -1}},   {{75, 90, -45}, {0.5, -0.25, 0.5}},
               {{0, 180, -180}, {1, -1, -1}}, {{std::nan(""), 18, 0}, {0.1, 0, 0}}};
  for (const auto &c : cases) {
    const TableCoord t = NormaliseJab(c.in);
    EXPECT_DOUBLE_EQ(t.u, c.want.u) << c.in.J << " " << c.in.a << " " << c.in.b;
    EXPECT_DOUBLE_EQ(t.v, c.want.v) << c.in.J << " " << c.in.a << " " << c.in.b;
    EXPECT_DOUBLE_EQ(t.w, c.want.w) << c.in.J << " " << c.in.a << " " << c.in.b;
  }
  const Jab back = DenormaliseJab({0.5, -0.25, 0.5});
  EXPECT_DOUBLE_EQ(back.J, 75);
  EXPECT_DOUBLE_EQ(back.a, 90);
  EXPECT_DOUBLE_EQ(back.b, -45);
  const Jab beyond = DenormaliseJab({2, 0, -3});  // no clamping on the way back
  EXPECT_DOUBLE_EQ(beyond.a, 360);
  EXPECT_DOUBLE_EQ(beyond.J, -100);
}

TEST_F(Conversions, MediaNormRoundTripAndWhite) {
  const TableCoord white = XYZToMediaNorm(s, s.LabWhite);
  EXPECT_NEAR(white.u, 0, 1e-9);
  EXPECT_NEAR(white.v, 0, 1e-9);
  EXPECT_NEAR(white.w, 1, 1e-9);
  for (const Xyz &in : {Xyz{0.3, 0.25, 0.2}, Xyz{0.05, 0.04, 0.12}, Xyz{0.5, 0.6, 0.3}}) {
    const Xyz back = MediaNormToXYZ(s, XYZToMediaNorm(s, in));
    EXPECT_NEAR(back.X, in.X, 1e-9);
    EXPECT_NEAR(back.Y, in.Y, 1e-9);
    EXPECT_NEAR(back.Z, in.Z, 1e-9);
  }
}

// Reference values from a separate implementation. With the default black,
// 32 w(black) = -28.94, which truncates to -28 (n = 60); rounding down to -29
// would give other values.
TEST_F(Conversions, CompensateMediaBlack) {
  struct Case {
    Xyz black;
    TableCoord in, want;
  } cases[] = {
      {{0, 0, 0}, {0.1, -0.2, 0.0}, {0.0998446265066905, -0.199754565186602, -0.0157387062915932}},
      {{0, 0, 0}, {0.3, 0.1, -0.9}, {0.299704790362712, 0.100466326145457, -0.929903541954027}},
      {{0.03, 0.028, 0.02},
       {0.1, -0.2, 0.0},
       {0.125594645955596, -0.183052383616481, -7.91033085003612e-05}},
      {{0.03, 0.028, 0.02},
       {0.3, 0.1, -0.9},
       {0.348629827315633, 0.132200471128687, -0.900150296286151}},
      {{0.03, 0.028, 0.02}, {-0.5, 0.5, 1.0}, {-0.5, 0.5, 1.0}},  // the white end stays put
  };
  for (const auto &c : cases) {
    s.MediaBlack = c.black;
    const TableCoord got = CompensateMediaBlack(s, c.in);
    EXPECT_NEAR(got.u, c.want.u, 1e-9) << c.black.Y << " " << c.in.w;
    EXPECT_NEAR(got.v, c.want.v, 1e-9) << c.black.Y << " " << c.in.w;
    EXPECT_NEAR(got.w, c.want.w, 1e-9) << c.black.Y << " " << c.in.w;
  }
}

TEST_F(Conversions, BlackAsLightAsWhiteLeavesCoordinatesAlone) {
  s.MediaBlack = {2, 2, 2};  // a damaged profile: "black" brighter than the white
  const TableCoord in{0.2, -0.1, -0.5};
  const TableCoord got = CompensateMediaBlack(s, in);
  EXPECT_EQ(got.u, in.u);
  EXPECT_EQ(got.v, in.v);
  EXPECT_EQ(got.w, in.w);
}

// Reference values of a separate implementation, with the built-in monitor
// (display primaries, white (0.95, 1, 1.089)) and two media blacks.
TEST_F(Conversions, JabToMonitorRgb) {
  struct Case {
    Xyz black;
    Jab in;
    Rgb8 want;
    bool clipped;
  } cases[] = {
      {{0, 0, 0}, {50, 0, 0}, {145, 144, 144}, false},
      {{0, 0, 0}, {70, 20, -30}, {204, 176, 231}, false},
      {{0, 0, 0}, {30, -40, 10}, {59, 109, 88}, false},
      {{0, 0, 0}, {95, 0, 5}, {247, 243, 231}, false},
      {{0, 0, 0}, {5, 60, 60}, {49, 0, 0}, true},
      {{0.03, 0.028, 0.02}, {50, 0, 0}, {153, 144, 142}, false},
      {{0.03, 0.028, 0.02}, {30, -40, 10}, {71, 110, 87}, false},
  };
  for (const auto &c : cases) {
    s.MediaBlack = c.black;
    s.OutOfGamutFlag.Clear();
    const Rgb8 got = JabToMonitorRGB(s, c.in);
    EXPECT_EQ(got.r, c.want.r) << c.in.J << " " << c.in.a << " " << c.in.b;
    EXPECT_EQ(got.g, c.want.g) << c.in.J << " " << c.in.a << " " << c.in.b;
    EXPECT_EQ(got.b, c.want.b) << c.in.J << " " << c.in.a << " " << c.in.b;
    EXPECT_EQ(s.OutOfGamutFlag.Get(), c.clipped) << c.in.J;
  }
}

TEST(ColourParts, SplitsWindowsColourValue) {
  const Rgb8 c = ColourToRGBParts(0x00336699u);
  EXPECT_EQ(c.r, 0x99);
  EXPECT_EQ(c.g, 0x66);
  EXPECT_EQ(c.b, 0x33);
  const Rgb8 high = ColourToRGBParts(0xFF123456u);  // the top byte is not a channel
  EXPECT_EQ(high.b, 0x12);
}

// The forms without a state use the engine's own models.
TEST(ConversionsGlobal, UseTheColourEngineState) {
  const ModelState fresh;
  const ModelState &engine = ColourEngine().models;
  const Jab a = RGBToJab(10, 200, 30);
  const Jab b = RGBToJab(engine, 10, 200, 30);
  EXPECT_EQ(a.J, b.J);
  EXPECT_EQ(a.a, b.a);
  const Jab c = RGBToJab(fresh, 10, 200, 30);  // the display space never changes
  EXPECT_EQ(a.b, c.b);
}

}  // namespace
