/*
 * Checks the dither page's texts, its screen angle buttons and its preview. The preview tests make
 * a solid or gradient sample, pass it with a settings record to HalftonePreview and examine the
 * RGB bytes that come back, where 0 is a dot and 255 is bare paper. They compare dot coverage or
 * whole pictures rather than fixed patterns, so they hold for methods with different screens.
 */
#include "Drivers/dialogs/settings/dither_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "Drivers/print_core/halftone/halftone_method.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "support/test_support.h"

namespace kv::dialogs {
namespace {

// Noise is set to 0 so that the previews depend on the method and angles alone.
TDriverSettings WithMethod(std::int32_t method) {
  TDriverSettings s{};
  SetFixedDefaults(s);
  s.DitherMethod = method;
  s.NoiseLevel = 0;
  return s;
}

// Gives the share of pixels with a dot in one channel. The bytes lie as R, G, B per pixel, so the
// loop starts at the channel and steps by 3. In a 64 x 64 picture, 2048 zero bytes give 0.5.
double Coverage(const ui::Picture &p, int channel) {
  int dots = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < p.rgb.size(); i += 3)
    dots += p.rgb[i] == 0;
  return static_cast<double>(dots) / (p.width * p.height);
}

TEST(DitherPage, MethodTextsAndPanels) {
  const auto &t = DitherMethodTexts();
  EXPECT_EQ(t[0].button, "Error Diffusion (Floyd Steinburg)");
  EXPECT_EQ(t[1].button, "Bayer Ordered Dither ");  // with its trailing blank
  EXPECT_EQ(t[2].name, "Fine Dispersed Dot Screen");
  EXPECT_EQ(t[3].name, "Clustered Dot Screen");
  EXPECT_EQ(t[4].name, "Custom Screen");
  EXPECT_EQ(t[5].button, "Multi-Custom Screen (user defined)");
  EXPECT_TRUE(t[3].description.starts_with("Clustered Dot Screens are useful"));
  EXPECT_TRUE(ShowsNoiseNote(0));
  for (int m = 1; m < kDitherMethodCount; ++m) EXPECT_FALSE(ShowsNoiseNote(m));
}

TEST(DitherPage, AngleButtonsWriteTheEightDoublesAtTheirOffsets) {
  TDriverSettings s = WithMethod(1);
  SetDefaultScreenAngles(s);
  const SettingsBytes bytes = EncodeSettings(s);
  const double expected[8] = {45, 15, 75, 90, 15, 45, 55, 75};
  for (int i = 0; i < 8; ++i) {
    std::uint64_t raw = 0;
    // Byte 7 goes in first and byte 0 last, which reads the double as little-endian whatever the
    // host's own order. The last of the eight starts at 1984 + 56 = 2040.
    for (int b = 7; b >= 0; --b) raw = raw << 8 | bytes[1984 + 8 * i + b];
    EXPECT_EQ(std::bit_cast<double>(raw), expected[i]) << i;
  }
  ResetScreenAngles(s);
  for (double a : s.ScreenAngles) EXPECT_EQ(a, 0.0);
}

TEST(DitherPage, PreviewHalftonesTheSampleThroughTheEngine) {
  kvtest::TempDir data;
  for (std::int32_t method = 0; method < kDitherMethodCount; ++method) {
    const TDriverSettings s = WithMethod(method);
    const ui::Picture white =
        HalftonePreview(SolidSample(64, 32, 255, 255, 255), s, false, data.path());
    ASSERT_EQ(white.width, 64);
    ASSERT_EQ(white.height, 32);
    EXPECT_TRUE(std::all_of(white.rgb.begin(), white.rgb.end(), [](auto v) { return v == 255; }))
        << method;
    const ui::Picture black = HalftonePreview(SolidSample(64, 32, 0, 0, 0), s, false, data.path());
    EXPECT_TRUE(std::all_of(black.rgb.begin(), black.rgb.end(), [](auto v) { return v == 0; }))
        << method;
    // Half the red (cyan ink) and none of the others.
    const ui::Picture half =
        HalftonePreview(SolidSample(64, 64, 128, 255, 255), s, false, data.path());
    // Red 128 leaves 127/255 of the ink, about 0.498. The margin is there because a screen reaches
    // the level only approximately over a small sample; the two empty channels must be exactly 0.
    EXPECT_NEAR(Coverage(half, 0), 0.5, 0.08) << method;
    EXPECT_EQ(Coverage(half, 1), 0.0) << method;
    EXPECT_EQ(Coverage(half, 2), 0.0) << method;
  }
}

TEST(DitherPage, SingleChannelShowsTheBlueBytesInGrey) {
  kvtest::TempDir data;
  // The two samples are opposites: only blue set gives white, only blue missing gives black.
  // Reading red or green instead would turn both results round.
  const ui::Picture p =
      HalftonePreview(SolidSample(32, 32, 0, 0, 255), WithMethod(1), true, data.path());
  EXPECT_TRUE(std::all_of(p.rgb.begin(), p.rgb.end(), [](auto v) { return v == 255; }));
  const ui::Picture q =
      HalftonePreview(SolidSample(32, 32, 255, 255, 0), WithMethod(1), true, data.path());
  EXPECT_TRUE(std::all_of(q.rgb.begin(), q.rgb.end(), [](auto v) { return v == 0; }));
}

TEST(DitherPage, ScreenAnglesChangeTheScreen) {
  kvtest::TempDir data;
  TDriverSettings s = WithMethod(3);
  const ui::Picture sample = GradientSample(64, 64);
  const ui::Picture flat = HalftonePreview(sample, s, false, data.path());
  SetDefaultScreenAngles(s);
  const ui::Picture turned = HalftonePreview(sample, s, false, data.path());
  EXPECT_NE(flat.rgb, turned.rgb);
}

TEST(DitherPage, AMethodOutsideTheListPreviewsAsAJobPrintsIt) {
  kvtest::TempDir data;
  const ui::Picture sample = GradientSample(48, 48);
  for (std::int32_t bad : {7, -1}) {
    // The expected picture comes from NormalizeDitherMethod, so the test still holds if the
    // substitute method changes.
    EXPECT_EQ(
        HalftonePreview(sample, WithMethod(bad), false, data.path()).rgb,
        HalftonePreview(sample, WithMethod(NormalizeDitherMethod(bad)), false, data.path()).rgb)
        << bad;
  }
}

TEST(DitherPage, GradientRowsRunFromBlackToWhite) {
  const ui::Picture g = GradientSample(4, 256);
  EXPECT_EQ(g.rgb[0], 0);
  // The values fit row * 255 / 256 rounded down: row 128 gives 127 and row 255 gives 254, so the
  // last row stops just short of full white.
  EXPECT_EQ(g.rgb[(128 * 4) * 3], 127);
  EXPECT_EQ(g.rgb[(255 * 4) * 3], 254);
}

}  // namespace
}  // namespace kv::dialogs
