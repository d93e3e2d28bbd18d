// The soft-proof window's picking rules and pictures: nearest hue entry the
// short way round, the status and hint texts, the colour graph's geometry,
// the patches on the display gamut and records that never map.
#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/softproof/colour_graph.h"
#include "Drivers/dialogs/softproof/gamut_section.h"
#include "Drivers/dialogs/softproof/hue_pick.h"
#include "Drivers/dialogs/softproof/hue_pictures.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs::softproof {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

TGmaRecord Defaults() {
  TGmaRecord r{};
  gamut::GmaSetDefaults(r);
  return r;
}

std::array<std::uint8_t, 3> At(const ui::Picture &p, int x, int y) {
  const auto *px = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
  return {px[0], px[1], px[2]};
}

TEST(SoftProofPick, NearestEntryTakesTheShortWayRoundAndTheFirstOnTies) {
  const TGmaRecord r = Defaults();  // Maroon 6.97 ... Magenta 336.81
  struct Case {
    double degrees;
    int entry;
  } cases[] = {
      {27.1, 1},       // on Red
      {359.0, 0},      // 7.97 from Maroon across 0, 22.19 from Magenta
      {-1.0, 0},       // the same hue, one turn down
      {350.0, 11},     // 13.19 from Magenta, 16.97 from Maroon
      {720 + 100, 3},  // Yellow 102.64, two turns up
      {75.21, 2},      // just nearer Orange (47.78) than Yellow (102.64)
  };
  for (const Case &c : cases) EXPECT_EQ(NearestHueEntry(r, c.degrees * kRad), c.entry) << c.degrees;
  TGmaRecord tie = r;
  tie.Hues[4].Hue = 90 * kRad;
  tie.Hues[5].Hue = 110 * kRad;
  tie.Hues[3].Hue = 200 * kRad;
  EXPECT_EQ(NearestHueEntry(tie, 100 * kRad), 4) << "equally near: the first";
}

TEST(SoftProofPick, StatusAndHintTexts) {
  EXPECT_EQ(PickStatusText({200, 39, 0}, 27.364, "Red", {43.71, 60.06, 53.649}),
            "RGB 200,39,0  Hue: 27.36\u00B0 (Red)  L*a*b* 43.7,60.1,53.6");
  const TGmaRecord r = Defaults();
  struct Case {
    int x, width, entry;
    const char *hint;
  } cases[] = {
      {0, 288, 0, "Hue: Maroon (7 Deg)"},
      {23, 288, 0, "Hue: Maroon (7 Deg)"},
      {24, 288, 1, "Hue: Red (27 Deg)"},
      {287, 288, 11, "Hue: Magenta (337 Deg)"},
      {288, 288, -1, ""},
      {-1, 288, -1, ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(HueBarEntryAt(c.x, c.width), c.entry) << c.x;
    EXPECT_EQ(HueBarHintText(r, HueBarEntryAt(c.x, c.width)), c.hint) << c.x;
  }
  TGmaRecord turn = r;
  turn.Hues[0].Hue = 359.7 * kRad;
  EXPECT_EQ(HueBarHintText(turn, 0), "Hue: Maroon (0 Deg)") << "rounded, modulo 360";
}

TEST(SoftProofGraph, EntryLinesCurvesAndTheSelectedEntry) {
  TGmaRecord r = Defaults();
  r.Hues[1].HueValues[gamut::kGmaHueShift] = 0.5;      // Red shifted up
  r.Hues[7].HueValues[gamut::kGmaPolarBlend] = -0.25;  // Cyan darker
  const int w = 360, h = 200;
  const ui::Picture g = ColourGraph(r, 1, w, h);
  ASSERT_EQ(g.width, w);
  ASSERT_EQ(g.height, h);
  struct Case {
    double value;
    int y;
  } ys[] = {{0, 100}, {0.5, 50}, {-0.25, 125}, {1, 0}, {-1, 200}};
  for (const Case &c : ys) EXPECT_EQ(GraphY(c.value, h), c.y) << c.value;
  // Yellow's line at x = round(102.64) in its colour, one pixel wide.
  EXPECT_EQ(At(g, 103, 20), (std::array<std::uint8_t, 3>{255, 255, 0}));
  EXPECT_NE(At(g, 104, 20), (std::array<std::uint8_t, 3>{255, 255, 0}));
  // The selected Red's line is two pixels wide.
  EXPECT_EQ(At(g, 27, 20), (std::array<std::uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(At(g, 28, 20), (std::array<std::uint8_t, 3>{255, 0, 0}));
  // The circle of radius 4 round Red's hue shift at (27, 50).
  EXPECT_EQ(At(g, 31, 50), (std::array<std::uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(At(g, 23, 50), (std::array<std::uint8_t, 3>{255, 0, 0}));
  // The polar blend curve passes through Cyan's point (198, 125) in black.
  EXPECT_EQ(At(g, 198, 125), (std::array<std::uint8_t, 3>{0, 0, 0}));
  // The curves run past the edges to the wrap-round neighbours: with Magenta
  // (337 - 360) and Maroon (7) both at 0.5 the hue shift crosses x = 0 at y 50.
  TGmaRecord edge = r;
  edge.Hues[11].HueValues[gamut::kGmaHueShift] = 0.5;
  edge.Hues[0].HueValues[gamut::kGmaHueShift] = 0.5;
  const ui::Picture e = ColourGraph(edge, 1, w, h);
  EXPECT_EQ(At(e, 0, 50), (std::array<std::uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(At(e, w - 1, 50), (std::array<std::uint8_t, 3>{255, 0, 0}));
  // Sides out of range are held.
  const ui::Picture big = ColourGraph(r, 1, 100000, -5);
  EXPECT_EQ(big.width, kMaxGraphSide);
  EXPECT_EQ(big.height, 1);
}

TEST(SoftProofPictures, PatchesLieOnTheDisplayGamutFromDarkToLight) {
  const gamut::GamutState &gamuts = gamut::ColourEngine().gamuts;
  for (int n : {2, 4, 15}) {
    const auto patches = PatchColours(gamuts, 27.1 * kRad, n);
    ASSERT_EQ(patches.size(), static_cast<std::size_t>(n * n));
    for (std::size_t k = 1; k < patches.size(); ++k)
      EXPECT_GT(patches[k].J, patches[k - 1].J) << "n " << n << " patch " << k;
    for (const gamut::Jab &p : patches) {
      // At the hue (the chroma points along it).
      if (std::hypot(p.a, p.b) > 1) {
        EXPECT_NEAR(std::atan2(p.b, p.a), 27.1 * kRad, 1e-9);
      }
    }
  }
  EXPECT_EQ(PatchColours(gamuts, 0, 1).size(), 4u) << "n is held to 2..15";
  EXPECT_EQ(PatchColours(gamuts, 0, 99).size(), 225u);
  struct Case {
    int x, y, n, side, patch;
  } at[] = {{0, 0, 4, 150, 0},    {149, 0, 4, 150, 3},  {0, 149, 4, 150, 12},
            {75, 75, 4, 150, 10}, {150, 0, 4, 150, -1}, {10, -1, 4, 150, -1}};
  for (const Case &c : at) EXPECT_EQ(PatchAt(c.x, c.y, c.n, c.side), c.patch) << c.x << "," << c.y;
}

TEST(SoftProofPictures, RecordsThatDoNotMapLeaveColoursAlone) {
  const gamut::GamutState &gamuts = gamut::ColourEngine().gamuts;
  const gamut::Jab vivid = DisplayJab({0, 0, 255});
  TGmaRecord mapping = Defaults();
  const gamut::Jab mapped = Reproduce(mapping, gamuts, true, vivid);
  ASSERT_GT(
      std::fabs(mapped.a - vivid.a) + std::fabs(mapped.b - vivid.b) + std::fabs(mapped.J - vivid.J),
      0.01)
      << "the default record maps a display blue";
  struct Case {
    const char *what;
    std::int32_t method;
    std::uint8_t disabled;
  } cases[] = {{"the original's copy", -1, 0}, {"method 2", 2, 0}, {"disabled", 0, 1}};
  for (const Case &c : cases) {
    TGmaRecord r = Defaults();
    r.Method = c.method;
    r.Disabled = c.disabled;
    const gamut::Jab out = Reproduce(r, gamuts, true, vivid);
    EXPECT_EQ(out.J, vivid.J) << c.what;
    EXPECT_EQ(out.a, vivid.a) << c.what;
    EXPECT_EQ(out.b, vivid.b) << c.what;
  }
}

TEST(SoftProofPictures, HueStripRunsTheShiftFromMinusOneToPlusOne) {
  const gamut::GamutState &gamuts = gamut::ColourEngine().gamuts;
  const TGmaRecord r = Defaults();
  const ui::Picture strip = HueStrip(r, 9, gamuts, true, 101, 10);
  ASSERT_EQ(strip.width, 101);
  EXPECT_EQ(At(strip, 50, 5), (std::array<std::uint8_t, 3>{0, 0, 0})) << "the middle mark";
  TGmaRecord left = r, right = r;
  left.Hues[9].HueValues[gamut::kGmaHueShift] = -1;
  right.Hues[9].HueValues[gamut::kGmaHueShift] = 1;
  const gamut::Jab blue = DisplayJab({0, 0, 255});
  const gamut::Rgb8 l = Shown(Reproduce(left, gamuts, true, blue));
  const gamut::Rgb8 rt = Shown(Reproduce(right, gamuts, true, blue));
  EXPECT_EQ(At(strip, 0, 5),
            (std::array<std::uint8_t, 3>{std::uint8_t(l.r), std::uint8_t(l.g), std::uint8_t(l.b)}));
  EXPECT_EQ(At(strip, 100, 5), (std::array<std::uint8_t, 3>{std::uint8_t(rt.r), std::uint8_t(rt.g),
                                                            std::uint8_t(rt.b)}));
  EXPECT_NE(At(strip, 0, 5), At(strip, 100, 5));
}

TEST(SoftProofPictures, SectionFillsBothGamutsAndMarksThePick) {
  ASSERT_TRUE(gamut::LoadProfile(
      std::string(KV_SOURCE_DIR) + "/samples/profiles/TX40_CMYK_Resin_Paper_600.icc", false, 0));
  const gamut::GamutState gamuts = gamut::ColourEngine().gamuts;
  gamut::LoadProfile("", false, 0);
  const double hue = 27.1 * kRad;
  const gamut::Jab picked{50, 40 * std::cos(hue), 40 * std::sin(hue)};
  const ui::Picture s = GamutSection(gamuts, hue, picked, std::nullopt, 300, 230);
  const SectionScale scale{300, 230, SectionChroma(gamuts, hue)};
  EXPECT_EQ(std::fmod(scale.maxChroma, 10.0), 0.0);
  EXPECT_GE(scale.maxChroma, 50.0);
  // The black square's frame around the pick, white inside.
  EXPECT_EQ(At(s, scale.X(40) - 3, scale.Y(50)), (std::array<std::uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(At(s, scale.X(40), scale.Y(50)), (std::array<std::uint8_t, 3>{255, 255, 255}));
  // Near the grey axis at mid lightness both gamuts hold the colour: the
  // fills are mixed there, neither one alone nor the white background.
  const auto inside = At(s, scale.X(3), scale.Y(55));
  EXPECT_NE(inside, (std::array<std::uint8_t, 3>{255, 255, 255}));
  EXPECT_NE(inside,
            (std::array<std::uint8_t, 3>{kDisplayFill[0], kDisplayFill[1], kDisplayFill[2]}));
  EXPECT_NE(inside,
            (std::array<std::uint8_t, 3>{kPrinterFill[0], kPrinterFill[1], kPrinterFill[2]}));
  EXPECT_EQ(SectionCaption(hue), "Hue Angle: 27 Deg.");
  EXPECT_EQ(SectionCaption(-0.2 * kRad), "Hue Angle: 0 Deg.");
}

}  // namespace
}  // namespace kv::dialogs::softproof
