// The sheet drawings: ramp steps and separators, strip and row placement,
// patch grids, combination charts and swatch sheets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Drivers/raster/sheets/header_block.h"
#include "Drivers/raster/sheets/patch_grid.h"
#include "Drivers/raster/sheets/ramp_strips.h"
#include "Drivers/raster/sheets/swatch_sheet.h"
#include "Drivers/raster/sheets/test_colours.h"

namespace kv::raster {
namespace {

// Lines of a fixed height; every line marks one pixel so a test can see
// where the header drew.
class BoxText final : public TextRenderer {
 public:
  int LineHeight(int) const override { return 20; }
  int TextWidth(std::string_view text, int) const override {
    return static_cast<int>(text.size()) * 8;
  }
  void Draw(std::string_view, int x, int y, int, const PlotCoverage &plot) const override {
    // The first header line starts at (6u, 0), so its mark lands at (6u, 5), and coverage 200
    // becomes a black amount of 200.
    plot(x, y + 5, 200);
  }
};

TEST(RampSteps, RunFromZeroToTwoHundredFortySevenRoundingHalvesToEven) {
  // The values follow 255 * k / 32. Step 16 is 127.5 and goes to the even 128; step 31 is 247.03
  // and gives 247, so the ramp stops short of 255.
  const int expected[kRampSteps] = {0,   8,   16,  24,  32,  40,  48,  56,  64,  72,  80,
                                    88,  96,  104, 112, 120, 128, 135, 143, 151, 159, 167,
                                    175, 183, 191, 199, 207, 215, 223, 231, 239, 247};
  for (int k = 0; k < kRampSteps; ++k) EXPECT_EQ(RampStepValue(k), expected[k]) << "step " << k;
}

TEST(GrayRamp, PatchesCarryTheStepsAndDarkStepsGetBlackSeparators) {
  constexpr int u = 3;
  // Patches are listed in drawing order, row by row, so entry k belongs to step k.
  PatchList placed;
  const InkBitmap ramp = DrawGrayRamp(u, &placed);
  // A left margin of 6 units and 16 columns of 7 units, patch and separator together, make 118.
  EXPECT_EQ(ramp.width(), 118 * u + 1);
  EXPECT_EQ(ramp.height(), 19 * u);
  ASSERT_EQ(placed.size(), 32u);
  for (int k = 0; k < 32; ++k) {
    const int v = RampStepValue(k);
    const int x = 6 * u + 7 * u * (k % 16);
    const int y = k < 16 ? 0 : 7 * u;  // second row u below the first's last pixel row
    SCOPED_TRACE("step " + std::to_string(k));
    EXPECT_EQ(placed[static_cast<std::size_t>(k)].y, y);
    // The ink amount runs against the step value: step 0 prints 255 and step 31 only 8. The black
    // separators, used for values above 200, therefore stand beside the patches with the least
    // ink.
    EXPECT_EQ(ramp.At(x, y), (InkPixel{static_cast<std::uint8_t>(255 - v), 0, 0, kInkCodeBlack}));
    EXPECT_EQ(ramp.At(x + 6 * u - 1, y + 6 * u), ramp.At(x, y));  // 6u wide, 6u + 1 tall
    // The separator: u + 1 columns, as tall as the patch; the next patch
    // covers its last column.
    const InkPixel sep = v > 200 ? kFullBlack : kBlankPixel;
    for (int dx = 0; dx < u; ++dx) {
      EXPECT_EQ(ramp.At(x + 6 * u + dx, y), sep);
      EXPECT_EQ(ramp.At(x + 6 * u + dx, y + 6 * u), sep);
    }
    EXPECT_EQ(ramp.At(x, y + 6 * u + 1), kBlankPixel);  // the gap under a row
    // The last patch of a row has no right-hand neighbour to compare with.
    if (k % 16 != 15) {
      EXPECT_EQ(ramp.At(x + 7 * u, y), placed[static_cast<std::size_t>(k) + 1].pixel);
    }
  }
  // Exactly the last six patches of the second row have black separators.
  int black = 0;
  // These are the steps 26 to 31, with the values 207, 215, 223, 231, 239 and 247.
  for (int k = 0; k < 32; ++k) black += RampStepValue(k) > 200;
  EXPECT_EQ(black, 6);
}

TEST(RampStrips, GapsBeforeStripsDependOnTheStripCount) {
  constexpr int u = 2;
  struct Case {
    int strips;
    std::vector<int> gaps;  // in units, before each strip
  };
  for (const Case &c : {Case{4, {3, 6, 6, 6}}, Case{6, {3, 3, 3, 3, 3, 3}}}) {
    SCOPED_TRACE(std::to_string(c.strips) + " strips");
    PatchList placed;
    // Without header lines no text renderer is needed, and the first gap counts from the top of
    // the sheet.
    DrawRampStrips({}, u, c.strips, nullptr, &placed);
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(32 * c.strips));
    int expectedTop = 0;
    for (int s = 0; s < c.strips; ++s) {
      expectedTop += c.gaps[static_cast<std::size_t>(s)] * u;
      // A strip holds 32 patches, so entry 32 * s is the first patch of strip s.
      EXPECT_EQ(placed[static_cast<std::size_t>(32 * s)].y, expectedTop) << "strip " << s;
      expectedTop += 13 * u + 1;
    }
  }
}

TEST(RampStrips, EachStripPrintsItsOwnInk) {
  PatchList placed;
  DrawRampStrips({}, 1, 6, nullptr, &placed);
  ASSERT_EQ(placed.size(), 6u * 32);
  // Code 0 takes the amounts as cyan, magenta and yellow. Code 50 is a mask of the ink bits 2, 16
  // and 32, and the amounts go to these bits in rising order. The last two strips therefore leave
  // the first amount, which is cyan, at 0 and use the second and third.
  const InkPixel fullInk[6] = {{255, 0, 0, 1}, {255, 0, 0, 0},  {0, 255, 0, 0},
                               {0, 0, 255, 0}, {0, 255, 0, 50}, {0, 0, 255, 50}};
  for (int s = 0; s < 6; ++s) EXPECT_EQ(placed[static_cast<std::size_t>(32 * s)].pixel, fullInk[s]);
  // Strips are numbered 0 to 5; 6 is one past the last and gives blank paper.
  EXPECT_EQ(RampStripPixel(6, 255), kBlankPixel);
}

TEST(RampStrips, StripsThatDoNotFitUnderALongHeaderAreLeftOutWhole) {
  const BoxText text;
  constexpr int u = 6;
  // 160u = 960 rows; a 40-line header of 20 rows leaves 160 rows, room for
  // one strip of 13u + 1 = 79 rows after its 3u gap, not two.
  const std::vector<std::string> header(40, "x");
  PatchList placed;
  const InkBitmap sheet = DrawRampStrips(header, u, 4, &text, &placed);
  // The first strip covers rows 818 to 896. After a gap of 6u = 36 the second would start at 933
  // and need 79 rows, ending past 960, so it is dropped whole and not cut off.
  EXPECT_EQ(placed.size(), 32u);
  EXPECT_EQ(placed.front().y, 800 + 3 * u);
  // The header drew in black only, above the strips.
  EXPECT_EQ(sheet.At(6 * u, 5), (InkPixel{200, 0, 0, kInkCodeBlack}));
  EXPECT_EQ(HeaderHeight(header, u, &text), 800);
  EXPECT_EQ(HeaderCharHeight(6), 15);
}

TEST(PatchGrid, FiveLevelGridLeavesTheLastTenPlacesBlank) {
  PatchList placed;
  DrawPatchGrid({}, 6, 14, PatchGridKind::Cube5, nullptr, &placed);
  ASSERT_EQ(placed.size(), 135u);
  std::set<std::tuple<int, int, int>> seen;
  for (std::size_t n = 0; n < placed.size(); ++n) {
    const InkPixel p = placed[n].pixel;
    EXPECT_EQ(p.code, 14);
    // Five levels in three amounts give 5 * 5 * 5 = 125 patches. The other 10 of the 135 places
    // keep the ink code but carry no amount.
    if (n >= 125) {
      EXPECT_EQ(p, (InkPixel{0, 0, 0, 14})) << n;
      continue;
    }
    for (int v : {p.v0, p.v1, p.v2})
      EXPECT_TRUE(v == 0 || v == 63 || v == 127 || v == 191 || v == 255) << n;
    seen.insert({p.v0, p.v1, p.v2});
  }
  // 125 different triples out of 125 possible ones means that each combination occurs exactly
  // once.
  EXPECT_EQ(seen.size(), 125u);
}

TEST(PatchGrid, SixLevelGridFillsAllTwoHundredSixteenPlaces) {
  PatchList placed;
  const InkBitmap sheet = DrawPatchGrid({}, 6, 14, PatchGridKind::Cube6, nullptr, &placed);
  // The width of 132 units equals a margin of 6 and 18 columns of 7, and 18 columns hold the 216
  // patches in 12 rows.
  EXPECT_EQ(sheet.width(), 6 * (7 * 17 + 13) + 1);
  EXPECT_EQ(sheet.height(), 180 * 6);
  ASSERT_EQ(placed.size(), 216u);
  std::set<std::tuple<int, int, int>> seen;
  for (const PlacedPatch &p : placed) seen.insert({p.pixel.v0, p.pixel.v1, p.pixel.v2});
  EXPECT_EQ(seen.size(), 216u);
  EXPECT_TRUE(seen.count({255, 255, 255}));
  // Six levels are 255 / 5 = 51 apart, so this patch has the levels 1, 2 and 3.
  EXPECT_TRUE(seen.count({51, 102, 153}));
}

TEST(PatchGrid, FourLevelGridMarksEachRowStartAndUsesLightLevelsBelow) {
  constexpr int u = 6;
  PatchList placed;
  const InkBitmap sheet = DrawPatchGrid({}, u, 0, PatchGridKind::Levels4, nullptr, &placed);
  ASSERT_EQ(placed.size(), 128u);
  EXPECT_EQ(placed[0].pixel, (InkPixel{0, 0, 0, 0}));
  // The column gives the first two amounts as base-4 digits and the row gives the third. Column 5
  // = 1 * 4 + 1 selects 85 twice, and row 2 selects 170.
  EXPECT_EQ(placed[16 * 2 + 5].pixel, (InkPixel{85, 85, 170, 0}));     // row 2, column 5
  // Column 15 = 3 * 4 + 3 selects 255 twice. Row 5 is in the lower half, where the third amount
  // uses other levels, here 213.
  EXPECT_EQ(placed[16 * 5 + 15].pixel, (InkPixel{255, 255, 213, 0}));  // row 5, column 15
  for (int row = 0; row < 8; ++row) {
    const PlacedPatch &first = placed[static_cast<std::size_t>(16 * row)];
    // The separator after the first patch of a row is full black, while the one after the second
    // patch, 7u further on, stays blank.
    EXPECT_EQ(sheet.At(first.x + 6 * u, first.y), kFullBlack) << row;
    EXPECT_EQ(sheet.At(first.x + 13 * u, first.y), kBlankPixel) << row;
  }
  // Rows are 6u + 1 tall with 6u between them.
  EXPECT_EQ(placed[16].y - placed[0].y, 12 * u + 1);
}

TEST(TestColours, ATestColourFillsEveryPlaceAndIndicesPastTheLastAreEmpty) {
  std::vector<InkPixel> patches;
  for (int i = 0; i < 20; ++i) patches.push_back({static_cast<std::uint8_t>(i), 0, 0, 8});
  PatchList all, one;
  // Test colour 0 draws the whole list, so entry 0 cannot be chosen to fill the sheet by itself.
  // Any later entry can, as 5 does below.
  DrawTestColours({}, 6, 19, patches, 0, nullptr, &all);
  ASSERT_EQ(all.size(), 32u);  // two rows of 16
  EXPECT_EQ(all[19].pixel, patches[19]);
  // The 20 patches are rounded up to whole rows. Place 20 is past the list and gets code 0, not
  // the 8 of the listed patches.
  EXPECT_EQ(all[20].pixel, (InkPixel{0, 0, 0, 0}));
  DrawTestColours({}, 6, 19, patches, 5, nullptr, &one);
  for (const PlacedPatch &p : one) EXPECT_EQ(p.pixel, patches[5]);
}

TEST(Combinations, ChartsHoldEverySubsetOfAtMostThreeInks) {
  // Subsets of at most three inks, the empty one included: 1 + 4 + 6 + 4 = 15 for four inks, 1 + 6
  // + 15 + 20 = 42 for six and 1 + 8 + 28 + 56 = 93 for eight.
  EXPECT_EQ(CombinationPatches(CombinationSet::Cmyk).patches.size(), 15u);
  EXPECT_EQ(CombinationPatches(CombinationSet::CmykOrGr).patches.size(), 42u);
  const CombinationChart eight = CombinationPatches(CombinationSet::CmykOrGrRdBl);
  ASSERT_EQ(eight.patches.size(), 93u);
  ASSERT_EQ(eight.listing.size(), 93u);
  const CombinationChart four = CombinationPatches(CombinationSet::Cmyk);
  // Subsets come in the order of their ink masks, so mask 3, black 1 plus cyan 2, stands at index
  // 3.
  EXPECT_EQ(four.patches[3], (InkPixel{255, 255, 0, 3}));  // black and cyan
  EXPECT_TRUE(four.listing.empty());
}

TEST(Combinations, EightInkListingNamesTheTableEntryOfEveryPatch) {
  const CombinationChart c = CombinationPatches(CombinationSet::CmykOrGrRdBl);
  struct Case {
    std::size_t index;
    const char *line;
  };
  // Patches 0 to 41 use the first six inks, and the bracket holds an ink mask below 64. From patch
  // 42 on it holds 64 plus an index into the three-ink table, with the entry after the equals
  // sign. For patch 42, 84 is index 20, whose entry 67 = 1 + 2 + 64 names three inks; only the
  // third is wanted, so the amounts are 0,0,255.
  for (const Case &k : {
           Case{0, "0  \t\t 0,0,0 [7]"},
           Case{1, "1  K\t\t 255,0,0 [7]"},
           Case{6, "6  CM\t\t 0,255,255 [7]"},
           Case{41, "41  YOG\t\t 255,255,255 [56]"},
           Case{42, "42  R\t\t 0,0,255 [84] =67 -extra"},
           Case{64, "64  B\t\t 0,0,255 [99] =131 -extra"},
           Case{92, "92  GRB\t\t 255,255,255 [119] =224 -extra"},
       }) {
    EXPECT_EQ(c.listing[k.index], k.line);
  }
  EXPECT_EQ(c.patches[42], (InkPixel{0, 0, 255, 84}));
}

TEST(Swatches, LinesParseAsHexadecimalAmountsInTwoGroups) {
  struct Case {
    const char *line;
    bool first, second;
    std::array<std::uint8_t, 3> a, b;
  };
  // One digit is enough for a number, and blanks around it are skipped. Fields after the sixth are
  // ignored, even FFFFFF. A bad field in the second group leaves the first one standing, but a bad
  // field in the first group loses both.
  for (const Case &c : {
           Case{"FF,0F,0,60,a0,1, C,1,2,3,FFFFFF", true, true, {255, 15, 0}, {96, 160, 1}},
           Case{" 10 , 20 ,30,40,50,60", true, true, {16, 32, 48}, {64, 80, 96}},
           Case{"10,20,30", true, false, {16, 32, 48}, {}},
           Case{"10,20,30,xx,50,60", true, false, {16, 32, 48}, {}},
           Case{"10,20,100,40,50,60", false, false, {}, {}},  // three digits do not fit
           Case{"", false, false, {}, {}},
           Case{"G0,20,30,40,50,60", false, false, {}, {}},
       }) {
    SCOPED_TRACE(c.line);
    const SwatchInks s = ParseSwatchLine(c.line);
    // These have to be assertions that end the test, because the optionals are dereferenced below.
    ASSERT_EQ(s.first.has_value(), c.first);
    ASSERT_EQ(s.second.has_value(), c.second);
    if (c.first) {
      EXPECT_EQ(*s.first, c.a);
    }
    if (c.second) {
      EXPECT_EQ(*s.second, c.b);
    }
  }
}

TEST(Swatches, SheetPlacesEighteenToARowOnBothBitmaps) {
  std::vector<std::string> lines(20, "0,0,0,0,0,0");
  lines[19] = "11,22,33,44,55,66";
  lines[18] = "11,22,33";
  const SwatchSheet s = DrawSwatchSheet(lines, "t", "s", nullptr);
  ASSERT_EQ(s.a.width(), 800);
  ASSERT_EQ(s.a.height(), 1100);
  // Line 19: row 1, column 1: (48, 92) to (84, 128), right and bottom out.
  const std::uint8_t *a = s.a.Row(92) + 48 * 3;
  const std::uint8_t *b = s.b.Row(127) + 83 * 3;
  EXPECT_EQ(std::vector<int>(a, a + 3), (std::vector<int>{0x11, 0x22, 0x33}));
  EXPECT_EQ(std::vector<int>(b, b + 3), (std::vector<int>{0x44, 0x55, 0x66}));
  // The row just below the square and the column just right of it keep the background value 0.
  EXPECT_EQ(s.a.Row(128)[48 * 3], 0);
  EXPECT_EQ(s.a.Row(92)[84 * 3], 0);
  // Line 18 has no second group: nothing on B.
  EXPECT_EQ(s.b.Row(92)[4 * 3], 0);
  EXPECT_EQ(s.a.Row(92)[4 * 3], 0x11);
}

TEST(Swatches, FourHundredThirtyThreeLinesMakeTwoPages) {
  const auto pages = SwatchPages(std::vector<std::string>(433, "1,2,3,4,5,6"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size(), 432u);
  EXPECT_EQ(pages[1].size(), 1u);
  EXPECT_TRUE(SwatchPages({}).empty());
}

}  // namespace
}  // namespace kv::raster
