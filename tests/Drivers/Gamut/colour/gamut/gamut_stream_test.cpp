/*
 * Checks the binary form of a gamut descriptor: a header, then hue, elevation and radius for each
 * of 21 x 21 cells. The first test reads raw offsets out of a written stream, the second writes
 * and reads back an uneven gamut, and the third feeds damaged bytes to the reader. A failed read
 * must still leave a defined descriptor, so the last test looks at the cells as well as the error
 * code.
 */
#include "Drivers/Gamut/colour/gamut/gamut_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "Drivers/Gamut/colour/gamut/gamut_fill.h"
#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace {

using namespace kv::gamut;

// memcpy takes the value out of the byte buffer without an aligned or typed pointer into it.
std::int32_t I32At(const GamutStream &s, std::size_t pos) {
  std::int32_t v;
  std::memcpy(&v, &s[pos], 4);
  return v;
}
float FloatAt(const GamutStream &s, std::size_t pos) {
  float v;
  std::memcpy(&v, &s[pos], 4);
  return v;
}

// An irregular gamut: random colours, the gaps filled.
TGamutDescriptor IrregularGamut() {
  TGamutDescriptor d;
  GamutReset(d, 5);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> J(5, 98), ab(-90, 90);
  for (int n = 0; n < 4000; ++n) {
    const double a = ab(rng), b = ab(rng), j = J(rng);
    // Only points with chroma below 90 (8100 = 90 squared) are added, so the corners of the a/b
    // square drop out and fewer than 4000 points reach the descriptor.
    if (a * a + b * b < 8100) GamutAddPoint(d, j, a, b);
  }
  GamutFillAll(d, 100, 5);
  return d;
}

// Puts the cell's point through polar form and the segment lookup and tells whether that leads
// back to cell (i, j). The round trip can only be exact for such points.
bool InOwnSegment(const TGamutSegment &s, int i, int j) {
  const PolarPoint p = ToPolar(CellPoint(s));
  const SegmentIndex idx = GamutSegmentIndex(p.hue, p.elevation);
  return idx.hue == i && idx.elevation == j;
}

TEST(GamutStream, HasTheStoredLayout) {
  const TGamutDescriptor d = gamuttest::Sphere(30);
  const GamutStream s = GamutWriteStream(d, 17.5);
  // 20 header bytes + 21 * 21 cells * 12 bytes = 5312.
  ASSERT_EQ(s.size(), 5312u);
  EXPECT_EQ(I32At(s, 0), 20);
  EXPECT_EQ(I32At(s, 4), 20);
  EXPECT_EQ(FloatAt(s, 8), 17.5f);
  EXPECT_EQ(I32At(s, 12), 0);
  EXPECT_EQ(I32At(s, 16), 0);
  // Cell (i, j) at 20 + (21 i + j) 12: hue, elevation, radius of its point.
  const std::size_t pos = 20 + (21 * 3 + 5) * 12;
  const PolarPoint p = ToPolar(CellPoint(d.Cell(3, 5)));
  EXPECT_FLOAT_EQ(FloatAt(s, pos), static_cast<float>(p.hue));
  EXPECT_FLOAT_EQ(FloatAt(s, pos + 4), static_cast<float>(p.elevation));
  EXPECT_FLOAT_EQ(FloatAt(s, pos + 8), 30.0f);
}

TEST(GamutStream, RoundTripsEveryPointThatLiesInItsOwnSegment) {
  const TGamutDescriptor d = IrregularGamut();
  TGamutDescriptor back;
  const GamutReadResult r = GamutReadStream(GamutWriteStream(d, 12.25), back);
  ASSERT_TRUE(r.ok());
  // 12.25 has an exact float form, so the trip through four bytes loses nothing and equality is
  // fair.
  EXPECT_EQ(r.blackJ, 12.25);
  int compared = 0;
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j) {
      const TGamutSegment &got = back.Cell(i, j);
      EXPECT_EQ(got.Count, 1);
      EXPECT_TRUE(InOwnSegment(got, i, j) || ToPolar(CellPoint(got)).radius <= 0.5 + 1e-4)
          << i << "," << j;  // points from elsewhere are clamped in
      // A point from another segment is changed on reading, so its coordinates can't be compared
      // with the original.
      if (!InOwnSegment(d.Cell(i, j), i, j)) continue;
      ++compared;
      EXPECT_NEAR(got.J, d.Cell(i, j).J, 1e-4) << i << "," << j;
      EXPECT_NEAR(got.A, d.Cell(i, j).A, 1e-4) << i << "," << j;
      EXPECT_NEAR(got.B, d.Cell(i, j).B, 1e-4) << i << "," << j;
    }
  // Keeps the test from passing with nearly everything skipped: more than 300 of the 441 cells
  // must have been compared.
  EXPECT_GT(compared, 300);
}

TEST(GamutStream, RejectsDamageAndLeavesTheResetSphere) {
  const GamutStream good = GamutWriteStream(gamuttest::Sphere(30), 10);
  struct Case {
    const char *what;
    std::vector<std::uint8_t> data;
    GamutStreamError error;
  };
  std::vector<Case> cases;
  {
    std::vector<std::uint8_t> v(good.begin(), good.end());
    // Changes the low byte of the first count from 20 to 19 and leaves the size right, so the
    // count alone causes the refusal.
    v[0] = 19;
    cases.push_back({"row count 19", v, GamutStreamError::WrongRowCount});
  }
  // Twelve bytes less is exactly one cell, so the remaining data still ends on a cell border.
  cases.push_back({"short", {good.begin(), good.end() - 12}, GamutStreamError::WrongSize});
  cases.push_back({"empty", {}, GamutStreamError::WrongSize});
  {
    std::vector<std::uint8_t> v(good.begin(), good.end());
    v.push_back(0);
    cases.push_back({"long", v, GamutStreamError::WrongSize});
  }
  {
    std::vector<std::uint8_t> v(good.begin(), good.end());
    const float inf = std::numeric_limits<float>::infinity();
    // Cell 100 is (4, 16), since 100 = 21 * 4 + 16, and offset 8 within it is the radius.
    std::memcpy(&v[20 + 100 * 12 + 8], &inf, 4);
    cases.push_back({"infinite radius", v, GamutStreamError::NotANumber});
  }
  for (const Case &c : cases) {
    // Starting from radius 30 makes the reset visible: the cells must come out at radius 5 with
    // Count 0, not keep their old points.
    TGamutDescriptor d = gamuttest::Sphere(30);
    const GamutReadResult r = GamutReadStream(c.data, d);
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_EQ(r.blackJ, 50) << c.what;
    for (const auto &row : d.Cells)
      for (const auto &s : row) {
        ASSERT_NEAR(ToPolar(CellPoint(s)).radius, 5, 1e-5) << c.what;
        ASSERT_EQ(s.Count, 0) << c.what;
      }
  }
}

}  // namespace
