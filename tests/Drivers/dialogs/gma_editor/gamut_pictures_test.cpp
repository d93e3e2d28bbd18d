// The section and the bars the editor draws, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/gma_editor/gamut_bars.h"
#include "Drivers/dialogs/gma_editor/gamut_section.h"
#include "support/test_support.h"

namespace kv::dialogs::gma_editor {
namespace {

// Counts the pixels that match a colour exactly, so a blended or shaded line would not be found.
// An empty picture gives 0.
int Count(const ui::Picture &p, int r, int g, int b) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3)
    n += p.rgb[i] == r && p.rgb[i + 1] == g && p.rgb[i + 2] == b;
  return n;
}

// Loads a sample printer profile into the shared colour engine before a test and releases it
// afterwards, so that the printer's gamut is there to draw.
class GamutPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    gamut::LoadProfile(
        (kvtest::SourceDir() / "samples/profiles/TX40_CMYK_Resin_Paper_600.icc").string(), false,
        0);
  }
  void TearDown() override {
    gamut::FreeProfile();
    gamut::LoadProfile("", false, 0);
  }
};

TEST_F(GamutPictures, TheSectionShowsTheMethodsConstruction) {
  const auto &engine = gamut::ColourEngine();
  // A copy: the changes to method and hues below do not reach the engine's own record.
  TGmaRecord r = engine.gma.CurrentGma;
  struct Case {
    int method;
    bool band, kClip;
  } cases[] = {{0, true, false}, {1, false, true}};
  // Method 0 draws the yellow band and method 1 the magenta mark; each must be missing from the
  // other's picture.
  for (const auto &c : cases) {
    r.Method = c.method;
    for (auto &h : r.Hues) {
      h.HueValues[1] = 0.2;  // a window of J 40 ... 60 (or a cusp chroma of 60)
      h.HueValues[2] = 0.0;
    }
    const ui::Picture p = DrawGamutSection(engine.gamuts, r, 0.5, {}, {});
    ASSERT_EQ(p.width, 400);
    ASSERT_EQ(p.height, 200);
    EXPECT_GT(Count(p, 0, 0, 255), 100) << "the printer's boundary";
    EXPECT_GT(Count(p, 0, 160, 0), 100) << "the mapped display boundary";
    EXPECT_EQ(Count(p, 230, 200, 0) > 0, c.band) << c.method;
    EXPECT_EQ(Count(p, 255, 0, 255) > 0, c.kClip) << c.method;
    if (c.band) {
      // The band's edges at J 60 and 40: rows 80 and 120.
      const auto at = [&](int x, int y) {
        // Rows follow one another without padding, three bytes a pixel.
        const std::size_t i = (static_cast<std::size_t>(y) * 400 + x) * 3;
        return std::array<int, 3>{p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
      };
      // A row is 200 - 2 * J, so J 60 is row 80. Column 395 stands for chroma 197.5, out beyond
      // the boundary curves that could cover the band.
      EXPECT_EQ(at(395, 80), (std::array<int, 3>{230, 200, 0}));
      EXPECT_EQ(at(395, 120), (std::array<int, 3>{230, 200, 0}));
      EXPECT_EQ(at(395, 95), (std::array<int, 3>{255, 255, 170})) << "tinted inside";
    }
  }
}

TEST_F(GamutPictures, ThePlaneIsWhiteWhereTheDisplayCannotShowIt) {
  // Taken without const because drawing works through the engine's models, whose flag is checked
  // at the end.
  auto &engine = gamut::ColourEngine();
  const ui::Picture p = DrawRgbPlane(engine, 0.5, false, false);
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * 400 + x) * 3;
    return std::array<int, 3>{p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
  };
  // Chroma 195 at J 90 is far outside any display colour; chroma 5 at J 50
  // a grey.
  EXPECT_EQ(at(390, 20), (std::array<int, 3>{255, 255, 255}));
  // Column 10 is chroma 5 and row 100 is J 50. The hue 0.5 is in radians, as the cosine and sine
  // need.
  const gamut::Rgb8 grey = gamut::JabToRGB(gamut::Jab{50, 5 * std::cos(0.5), 5 * std::sin(0.5)});
  EXPECT_EQ(at(10, 100), (std::array<int, 3>{grey.r, grey.g, grey.b}));
  // Drawing converts colours the display cannot show, yet the flag must not be left set for later
  // users of the engine.
  EXPECT_FALSE(engine.models.OutOfGamutFlag.Get());
}

TEST_F(GamutPictures, BarsRunFromDarkToLightAndAClickFindsItsBar) {
  const auto &engine = gamut::ColourEngine();
  const auto bars = GamutBars(engine, 0.5, 5);
  ASSERT_EQ(bars.size(), 5u);
  // The plain channel sum is enough to order the bars from dark to light.
  const auto light = [](const gamut::Rgb8 &c) { return c.r + c.g + c.b; };
  for (std::size_t b = 1; b < bars.size(); ++b)
    EXPECT_GT(light(bars[b].unmapped), light(bars[b - 1].unmapped)) << b;
  const ui::Picture p = DrawGamutBars(bars);
  // Five bars of 72 pixels fill the 360 columns. Both samples are taken 10 pixels into bar 3: row
  // 5 in the upper, unmapped half, row 30 in the lower, reproduced half.
  const std::size_t top = (5 * 360 + 3 * 72 + 10) * 3, bottom = (30 * 360 + 3 * 72 + 10) * 3;
  EXPECT_EQ(p.rgb[top], bars[3].unmapped.r);
  EXPECT_EQ(p.rgb[bottom], bars[3].reproduced.r);
  // Column 71 is the last of bar 0 and row 39 the last inside the picture. Column -1 needs its own
  // check, since -1 / 72 is 0 in C++.
  struct Case {
    int x, y;
    std::optional<int> bar;
  } cases[] = {{0, 0, 0},     {71, 39, 0},  {72, 10, 1}, {359, 20, 4},
               {360, 20, {}}, {10, 40, {}}, {-1, 5, {}}};
  for (const auto &c : cases) EXPECT_EQ(BarAt(c.x, c.y, 5), c.bar) << c.x << "," << c.y;
}

}  // namespace
}  // namespace kv::dialogs::gma_editor
