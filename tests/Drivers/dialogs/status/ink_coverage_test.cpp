#include "Drivers/dialogs/status/ink_coverage.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::dialogs {
namespace {

// A 4 x 3 thumbnail of four inks. Black is full on every pixel of row 0 and
// nowhere else; cyan is at half (127) on row 1; magenta and yellow are empty.
struct Fixture {
  std::vector<std::uint8_t> k, c, m, y;
  Fixture() : k(12, 255), c(12, 255), m(12, 255), y(12, 255) {
    for (int x = 0; x < 4; ++x) {
      k[static_cast<std::size_t>(x)] = 0;
      c[static_cast<std::size_t>(4 + x)] = 128;
    }
  }
  ThumbnailView View(int lastRow) const {
    ThumbnailView t;
    t.planes = {k, c, m, y};
    t.inks = 4;
    t.width = 4;
    t.height = 3;
    t.lastRow = lastRow;
    return t;
  }
};

TEST(InkCoverage, SumsCountTheRowsBeforeTheRowReached) {
  const Fixture f;
  struct Case {
    int lastRow;
    std::int64_t h, black, cyan;
  } cases[] = {
      {-1, 0, 0, 0},  // nothing drawn yet: no rows, not minus one row
      {0, 0, 0, 0},
      {1, 4, 4 * 255, 0},
      {2, 8, 4 * 255, 4 * 127},
      {3, 12, 4 * 255, 4 * 127},
      {9, 12, 4 * 255, 4 * 127},  // never past the thumbnail
  };
  for (const Case &c : cases) {
    const Coverage cov = ComputeCoverage(f.View(c.lastRow));
    EXPECT_EQ(cov.h, c.h) << c.lastRow;
    EXPECT_EQ(cov.sums[0], c.black) << c.lastRow;
    EXPECT_EQ(cov.sums[1], c.cyan) << c.lastRow;
    EXPECT_EQ(cov.sums[2], 0);
    EXPECT_EQ(cov.Total(), 1 + c.black + c.cyan);
  }
}

TEST(InkCoverage, ExtendingRowByRowGivesTheSameSums) {
  const Fixture f;
  // Forward a row at a time, a jump, and back to the start of a new pass.
  Coverage c = ComputeCoverage(f.View(-1));
  for (int last : {0, 1, 3, 3, 0, 2, -1, 3}) {
    ExtendCoverage(c, f.View(last));
    const Coverage full = ComputeCoverage(f.View(last));
    EXPECT_EQ(c.h, full.h) << last;
    EXPECT_EQ(c.sums, full.sums) << last;
  }
}

TEST(InkCoverage, GaugesAndPercentages) {
  const Fixture f;
  const Coverage cov = ComputeCoverage(f.View(2));  // black 1020, cyan 508, h 8
  // Share of all ink: 1020 * 100 / 1529 = 66, 508 * 100 / 1529 = 33.
  EXPECT_EQ(CoverageGauge(cov, 0, false), 66);
  EXPECT_EQ(CoverageGauge(cov, 1, false), 33);
  // Share of the paper: 1020 * 100 / 2040 = 50, 508 * 100 / 2040 = 24.
  EXPECT_EQ(CoverageGauge(cov, 0, true), 50);
  EXPECT_EQ(CoverageGauge(cov, 1, true), 24);
  // Labels always of the paper: 102000 / 2041 = 49.
  EXPECT_EQ(CoveragePercent(cov, 0), "49 %");
  EXPECT_EQ(CoveragePercent(cov, 1), "24 %");
  EXPECT_EQ(CoveragePercent(cov, 3), "0 %");
  // Before any row: h counts as 1, no division by zero.
  const Coverage none = ComputeCoverage(f.View(-1));
  EXPECT_EQ(CoverageGauge(none, 0, true), 0);
  EXPECT_EQ(CoveragePercent(none, 0), "0 %");
}

TEST(InkCoverage, InkSetsEnableTheExtraInks) {
  struct Case {
    std::int32_t set;
    bool orange, green, red, blue;
  } cases[] = {{0, false, false, false, false}, {1, true, true, false, false},
               {2, false, false, false, false}, {3, true, true, false, false},
               {4, false, false, false, false}, {5, true, true, true, true},
               {-7, false, false, false, false}};
  for (const Case &c : cases) {
    const auto on = InksEnabled(c.set);
    EXPECT_TRUE(on[0] && on[1] && on[2] && on[3]) << c.set;
    EXPECT_EQ(on[4], c.orange) << c.set;
    EXPECT_EQ(on[5], c.green) << c.set;
    EXPECT_EQ(on[6], c.red) << c.set;
    EXPECT_EQ(on[7], c.blue) << c.set;
  }
}

TEST(InkCoverage, SeparationColours) {
  struct Case {
    int ink;
    bool grey;
    std::uint8_t j;
    Rgb rgb;
  } cases[] = {
      {1, false, 0, {0, 255, 255}},  {1, false, 100, {100, 255, 255}},
      {2, false, 0, {255, 0, 255}},  {3, false, 0, {255, 255, 0}},
      {0, false, 0, {0, 0, 0}},      {0, false, 200, {200, 200, 200}},
      {4, false, 0, {255, 128, 64}}, {4, false, 100, {255, 178, 139}},
      {5, false, 0, {0, 255, 0}},    {6, false, 0, {255, 0, 0}},
      {7, false, 0, {0, 0, 255}},    {2, true, 30, {30, 30, 30}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(SeparationColour(c.ink, c.grey, c.j), c.rgb) << c.ink << " " << int{c.j};
  // No ink is white for every ink.
  for (int ink = 0; ink < 8; ++ink)
    EXPECT_EQ(SeparationColour(ink, false, 255), (Rgb{255, 255, 255}));
}

TEST(InkCoverage, SeparationPictureAndTotal) {
  const Fixture f;
  ui::Picture p = MakePicture(4, 3, {240, 240, 240});
  // Cyan up to row 1: row 0 no ink, row 1 half; row 2 not printed yet.
  EXPECT_EQ(DrawSeparation(p, f.View(1), 1, false), "24 %");  // 508 * 100 / 2041
  EXPECT_EQ(PixelAt(p, 0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(p, 2, 1), (Rgb{128, 255, 255}));
  EXPECT_EQ(PixelAt(p, 3, 2), (Rgb{230, 230, 230}));
  // An ink the thumbnail does not hold shows black.
  EXPECT_EQ(ShownInk(6, 4), 0);
  EXPECT_EQ(ShownInk(3, 4), 3);
  EXPECT_EQ(DrawSeparation(p, f.View(2), 6, false), "33 %");  // 1020 * 100 / 3061
  EXPECT_EQ(PixelAt(p, 1, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAt(p, 1, 2), (Rgb{255, 255, 255}));
  // Nothing drawn yet.
  EXPECT_EQ(DrawSeparation(p, f.View(-1), 0, false), "0 %");
  EXPECT_EQ(PixelAt(p, 0, 0), (Rgb{230, 230, 230}));
}

TEST(InkCoverage, UsageGraphDrawsOneStepPerInk) {
  const Fixture f;
  ui::Picture g = MakeUsageGraph(120, 52);
  EXPECT_EQ(PixelAt(g, 3, 5), (Rgb{216, 216, 216}));  // grid line at 52 / 10
  EXPECT_EQ(PixelAt(g, 3, 6), (Rgb{255, 255, 255}));
  const Coverage before = ComputeCoverage(f.View(1));
  const Coverage now = ComputeCoverage(f.View(2));
  DrawUsageStep(g, before, now, f.View(2));
  // x from 120 * 4 / 12 = 40 to 120 * 8 / 12 = 80. Each line starts where the
  // step before ended: black from its share of the earlier total,
  // 52 - 50 * 1020 / 1021 - 1 = 2, to 52 - 50 * 1020 / 1529 - 1 = 18; cyan
  // from 51 (no ink) to 52 - 50 * 508 / 1529 - 1 = 35; magenta and yellow
  // stay at 51.
  EXPECT_EQ(PixelAt(g, 40, 2), InkPen(0));
  EXPECT_EQ(PixelAt(g, 80, 18), InkPen(0));
  EXPECT_EQ(PixelAt(g, 60, 43), InkPen(1));
  EXPECT_EQ(PixelAt(g, 80, 35), InkPen(1));
  EXPECT_EQ(PixelAt(g, 40, 51), InkPen(3));
  EXPECT_EQ(PixelAt(g, 100, 18), (Rgb{255, 255, 255}));
}

TEST(InkCoverage, EmptyThumbnailDrawsNoGraph) {
  for (auto [w, h] : {std::pair{0, 200}, std::pair{210, 0}}) {
    ThumbnailView t;
    t.inks = 4;
    t.width = w;
    t.height = h;
    t.lastRow = 5;
    ui::Picture g = MakeUsageGraph(60, 30);
    const ui::Picture before = g;
    DrawUsageStep(g, Coverage{}, ComputeCoverage(t), t);
    EXPECT_EQ(g.rgb, before.rgb) << w << " x " << h;
    EXPECT_TRUE(MakePicture(w, h, {}).Empty());
  }
}

}  // namespace
}  // namespace kv::dialogs
