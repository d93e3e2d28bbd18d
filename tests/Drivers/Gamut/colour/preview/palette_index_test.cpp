/*
 * Tests replacing each pixel by the number of a palette entry while the error of each choice is
 * passed on to later pixels. CellCandidates narrows the search to one cell of the colour cube,
 * which is right only if the list holds a nearest entry for each colour in that cell, so it is
 * checked against a search of the whole palette.
 */
#include "Drivers/Gamut/colour/preview/palette_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::gamut;

int Dist2(Rgb8 a, Rgb8 b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

TEST(IndexPicture, UniformPicturesTakeTheirEntryWithoutDither) {
  const std::vector<Rgb8> palette{{255, 0, 0}, {0, 0, 0}, {255, 255, 255}, {30, 140, 220}};
  struct Case {
    Rgb8 colour;
    std::uint16_t index;
  } cases[] = {{{0, 0, 0}, 1},
               {{255, 255, 255}, 2},
               {{30, 140, 220}, 3},
               {{255, 0, 0}, 0},
               {{31, 139, 222}, 3}};
  // The last colour is off by 1, 1 and 2 from entry 3; so small an error must not push any of the
  // 35 pixels to another entry.
  for (const Case &c : cases) {
    const Bitmap24 pic(7, 5, c.colour);
    const auto idx = IndexPicture(pic, palette);
    ASSERT_EQ(idx.size(), 35u);
    for (std::uint16_t i : idx) ASSERT_EQ(i, c.index) << c.colour.r << "," << c.colour.g;
  }
}

TEST(IndexPicture, DiffusionKeepsTheMeanOfAGrey) {
  const std::vector<Rgb8> palette{{255, 0, 0}, {0, 0, 0}, {255, 255, 255}};
  for (int grey : {64, 128, 192}) {
    const Bitmap24 pic(40, 40, {grey, grey, grey});
    const auto idx = IndexPicture(pic, palette);
    const auto white = std::count(idx.begin(), idx.end(), std::uint16_t{2});
    // The white share times 255 is the mean level; a tolerance of 4 levels is about 25 of the 1600
    // pixels.
    EXPECT_NEAR(255.0 * white / idx.size(), grey, 4.0) << grey;
    EXPECT_EQ(std::count(idx.begin(), idx.end(), std::uint16_t{0}), 0) << "no red in a grey";
  }
}

TEST(IndexPicture, ErrorRunsRightOnEvenRowsAndLeftOnOddRows) {
  // Row 0 is white exactly (no error to carry); row 1 a grey of 100 over
  // black and white, scanned from its right end.
  const std::vector<Rgb8> palette{{255, 0, 0}, {0, 0, 0}, {255, 255, 255}};
  Bitmap24 pic(8, 2, {100, 100, 100});
  for (int x = 0; x < 8; ++x) pic.Set(x, 0, {255, 255, 255});
  const auto idx = IndexPicture(pic, palette);
  const std::vector<std::uint16_t> row1(idx.begin() + 8, idx.end());
  EXPECT_EQ(row1, (std::vector<std::uint16_t>{2, 1, 1, 2, 1, 1, 2, 1}));
  Bitmap24 one(8, 1, {100, 100, 100});
  // The run fits passing 7/16 of each error to the next pixel: 100 is black, 143.75 white, 51.3
  // black, 122.5 black, 153.6 white. Row 1 above is the same run mirrored.
  EXPECT_EQ(IndexPicture(one, palette), (std::vector<std::uint16_t>{1, 2, 1, 1, 2, 1, 1, 2}));
}

TEST(CellCandidates, AlwaysHoldTheNearestEntryOfADensePalette) {
  std::vector<Rgb8> palette{{255, 0, 0}, {0, 0, 0}};
  std::uint32_t seed = 1;
  auto next = [&] {
    seed = seed * 134775813u + 1u;
    // The upper byte is taken because the low bits of such a generator repeat after short periods.
    // The fixed seed gives the same palette on every run.
    return static_cast<int>(seed >> 24);
  };
  for (int i = 0; i < 1000; ++i) palette.push_back({next(), next(), next()});
  for (int r = 0; r < 256; r += 7)
    for (int g = 0; g < 256; g += 11)
      for (int b = 0; b < 256; b += 13) {
        const Rgb8 c{r, g, b};
        // There are ten cells per channel, numbered 0 to 9: 255 * 10 / 256 is 9.
        const auto cands = CellCandidates(palette, r * 10 / 256, g * 10 / 256, b * 10 / 256);
        int best = std::numeric_limits<int>::max(), bestCand = best;
        for (const Rgb8 &e : palette) best = std::min(best, Dist2(c, e));
        for (std::uint16_t e : cands) bestCand = std::min(bestCand, Dist2(c, palette[e]));
        // Distances are compared, not indices, since two entries can be equally near. An empty
        // list would leave bestCand at the maximum and fail.
        ASSERT_EQ(bestCand, best) << r << "," << g << "," << b;
      }
}

TEST(CellCandidates, AFarPaletteStillGivesEveryEntry) {
  const std::vector<Rgb8> palette{{255, 255, 255}, {250, 250, 250}};
  EXPECT_EQ(CellCandidates(palette, 0, 0, 0).size(), 2u);  // none within the bound
  EXPECT_THROW(IndexPicture(Bitmap24(2, 2), {}), std::invalid_argument);
}

}  // namespace
