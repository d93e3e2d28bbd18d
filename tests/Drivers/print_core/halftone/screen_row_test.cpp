#include "Drivers/print_core/halftone/screen_row.h"

#include <gtest/gtest.h>

#include <vector>

#include "Drivers/print_core/halftone/bayer.h"
#include "Drivers/print_core/halftone/halftone_state.h"
#include "Drivers/print_core/halftone/level_tables.h"
#include "Drivers/print_core/halftone/noise.h"
#include "Drivers/print_core/halftone/screens.h"

namespace {

constexpr std::int32_t kOne = 65536;  // 1.0 in 16.16

int Element(const kv::HalftoneState &s, int u, int v) {
  return s.CurrentMatrix[u * kv::kMatrixSide + v];
}

// One bit per dot, no noise, Bayer matrix, phases 0.
struct Plain {
  kv::HalftoneState s;
  Plain() {
    kv::SetNoise(s, 0);
    kv::ResetScreens(s);
    kv::BuildLevelTables(s, true, 1, 2);
  }
};

TEST(ScreenRow, AngleZeroOverBayerPrintsHalfAtMidTone) {
  Plain p;
  constexpr int kWidth = 64;
  std::vector<std::uint8_t> row(kWidth, 128);
  kv::ScreenRow(p.s, row.data(), row.data(), kWidth, 0, kOne);
  int dots = 0;
  for (int x = 0; x < kWidth; ++x) {
    // The coordinate steps before the lookup, so dot x reads u = x + 1.
    EXPECT_EQ(row[x], Element(p.s, (x + 1) % 16, 0) >= 128 ? 1 : 0) << x;
    dots += row[x];
  }
  EXPECT_EQ(dots, kWidth / 2);
}

TEST(ScreenRow, AngleNinetyWalksTheOtherCoordinateBackwards) {
  // Steps of 90 degrees: u stays at PhaseX, v starts width dots ahead and
  // goes back one per dot. With PhaseX at row 1 the dots follow the Bayer
  // row 127, 191, 79, 143, ... read from its end; 128 itself still prints.
  Plain p;
  constexpr int kWidth = 16;
  const int row1[16] = {127, 191, 79, 143, 115, 179, 67, 131, 124, 188, 76, 140, 112, 176, 64, 128};
  kv::SetScreenPhases(p.s, kOne, 0);
  std::vector<std::uint8_t> row(kWidth, 128);
  kv::ScreenRow(p.s, row.data(), row.data(), kWidth, kOne, 0);
  for (int x = 0; x < kWidth; ++x) EXPECT_EQ(row[x], row1[kWidth - 1 - x] >= 128 ? 1 : 0) << x;
  EXPECT_EQ(p.s.PhaseY, kWidth * kOne);  // the row start stays in the state
}

TEST(ScreenRow, PhasesWrapAroundWithoutOverflow) {
  Plain p;
  kv::SetScreenPhases(p.s, 0x7FFF0000, 0x7FFFFFFF);
  std::vector<std::uint8_t> row(3000, 100);
  kv::ScreenRow(p.s, row.data(), row.data(), 3000, 0x10000, 0x10000);
  EXPECT_EQ(static_cast<std::uint32_t>(p.s.PhaseY), 0x7FFFFFFFu + 3000u * 0x10000u);
}

TEST(ScreenRow, LightestFractionsStayEmptyByMatrixKind) {
  // A matrix whose width reads 255 wraps by masking and empties above 250;
  // any other empties above 253. Thresholds of 255 would print otherwise.
  struct Case {
    int width;
    int fraction;
    int expected;
  } cases[] = {{255, 250, 1}, {255, 251, 0}, {128, 251, 1}, {128, 253, 1}, {128, 254, 0}};
  for (const auto &c : cases) {
    Plain p;
    p.s.MatrixBlock.fill(255);
    p.s.MatrixWidth = c.width;
    p.s.MatrixHeight = c.width;
    // Not every fraction comes out of the one-level table; set it directly.
    constexpr int d = 200;
    p.s.PlainLevels.LevelValue[d] = c.fraction;
    std::vector<std::uint8_t> row(40, static_cast<std::uint8_t>(d));
    kv::ScreenRow(p.s, row.data(), row.data(), 40, 0, kOne);
    for (auto v : row) ASSERT_EQ(v, c.expected) << "width " << c.width << " f " << c.fraction;
  }
}

TEST(ScreenRow, MaskedMatrixReadsOnlyEvenCoordinates) {
  Plain p;
  p.s.MatrixBlock.fill(0);
  p.s.MatrixWidth = 255;
  p.s.MatrixHeight = 255;
  // Only even u are read: element (u, 0) for even u prints, odd u are skipped.
  for (int u = 0; u < 256; u += 2) p.s.MatrixBlock[u * 256] = 255;
  std::vector<std::uint8_t> row(600, 60);
  kv::ScreenRow(p.s, row.data(), row.data(), 600, 0, kOne);
  for (auto v : row) ASSERT_EQ(v, 1);
}

TEST(ScreenRow, NoiseIsAddedFromARandomStartIndex) {
  // One noise entry is large; the dot that meets it is the one whose byte
  // counter reached it: the counter starts at Random(256) and steps first.
  Plain p;
  p.s.MatrixBlock.fill(128);
  p.s.MatrixWidth = 16;
  p.s.MatrixHeight = 16;
  p.s.NoiseTable.fill(0);
  p.s.NoiseTable[7] = 50;
  kv::RandomGenerator g = p.s.Rng;
  const int start = static_cast<int>(g.Next(256));
  constexpr int kWidth = 600;
  std::vector<std::uint8_t> row(kWidth, 100);
  kv::ScreenRow(p.s, row.data(), row.data(), kWidth, 0, kOne);
  for (int x = 0; x < kWidth; ++x) {
    const bool hit = (start + 1 + x) % 256 == 7;
    ASSERT_EQ(row[x], hit ? 0 : 1) << x;
  }
  EXPECT_EQ(p.s.Rng.Seed, g.Seed);  // one draw per row
}

TEST(ScreenRow, CoarseLevelAndFractionForThreeLevels) {
  // Two bits per dot: the coarse level is printed, or one less when the
  // fraction exceeds the threshold.
  Plain p;
  kv::BuildLevelTables(p.s, true, 3, 6);
  p.s.MatrixBlock.fill(100);
  p.s.MatrixWidth = 8;
  p.s.MatrixHeight = 8;
  struct Case {
    std::uint8_t d;
    std::uint8_t expected;
  } cases[] = {{0, 3}, {85, 0} /* fraction 254: empty */, {86, 2}, {100, 2}, {120, 1}, {255, 0}};
  for (const auto &c : cases) {
    std::uint8_t in = c.d;
    std::uint8_t out = 99;
    kv::ScreenRow(p.s, &in, &out, 1, 0, kOne);
    EXPECT_EQ(out, c.expected) << int(c.d);
  }
}

TEST(ScreenRow, SeparateSourceAndDestination) {
  Plain p;
  std::vector<std::uint8_t> in(32, 128);
  std::vector<std::uint8_t> out(32, 77);
  kv::ScreenRow(p.s, in.data(), out.data(), 32, 0, kOne);
  EXPECT_EQ(in, std::vector<std::uint8_t>(32, 128));
  int dots = 0;
  for (auto v : out) dots += v;
  EXPECT_EQ(dots, 16);
}

TEST(ScreenRow, NothingHappensWithoutARowOrAValidMatrix) {
  Plain p;
  const auto seed = p.s.Rng.Seed;
  std::vector<std::uint8_t> row(8, 128);
  kv::ScreenRow(p.s, row.data(), row.data(), 0, 0, kOne);
  kv::ScreenRow(p.s, nullptr, row.data(), 8, 0, kOne);
  p.s.MatrixWidth = 0;
  kv::ScreenRow(p.s, row.data(), row.data(), 8, 0, kOne);
  p.s.MatrixWidth = 16;
  p.s.MatrixHeight = 257;
  kv::ScreenRow(p.s, row.data(), row.data(), 8, 0, kOne);
  EXPECT_EQ(row, std::vector<std::uint8_t>(8, 128));
  EXPECT_EQ(p.s.Rng.Seed, seed);
}

}  // namespace
