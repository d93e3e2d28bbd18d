#include "Drivers/print_core/halftone/diffuse_row.h"

#include <gtest/gtest.h>

#include <vector>

#include "Drivers/print_core/halftone/halftone_state.h"
#include "Drivers/print_core/halftone/level_tables.h"
#include "Drivers/print_core/halftone/noise.h"

namespace {

// A state for one bit per dot without noise, so each dot is predictable.
struct Quiet {
  kv::HalftoneState s;
  Quiet() {
    kv::SetNoise(s, 0);
    kv::BuildLevelTables(s, false, 1, 2);
  }
};

TEST(DiffuseRow, ForwardRowByHand) {
  Quiet q;
  std::vector<std::uint8_t> row = {100, 100, 100};
  std::vector<std::int32_t> error(3 + 8, 0);
  kv::DiffuseRow(q.s, row.data(), row.data(), error.data(), 3, 1);
  // Dot 0: q = 100. Dot 1: t = 708 / 16 = 44, v = 144 gives no dot, q = -111.
  // Dot 2: t = -769 / 16 = -48 (toward zero, not -49), v = 52 gives a dot.
  EXPECT_EQ(row, (std::vector<std::uint8_t>{1, 0, 1}));
  EXPECT_EQ(error, (std::vector<std::int32_t>{300, 167, -299, 149, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DiffuseRow, ErrorRowIndicesByDirection) {
  // White input and no noise: only a dot whose error entry pulls it dark
  // prints, so the output shows which entry each dot read.
  constexpr int kWidth = 6;
  struct Case {
    int direction;
    int entry;    // error entry set to pull one dot dark
    int dot;      // the dot that prints, -1 for none
    int finalAt;  // where the row stores its last carry
  } cases[] = {
      {1, 0, 0, kWidth},       {1, kWidth - 1, kWidth - 1, kWidth},
      {1, kWidth, -1, kWidth}, {-1, kWidth + 1, kWidth - 1, 1},
      {-1, 2, 0, 1},           {-1, 1, -1, 1},
      {-1, 0, -1, 1},          {-1, kWidth + 2, -1, 1},
  };
  for (const auto &c : cases) {
    Quiet q;
    std::vector<std::uint8_t> row(kWidth, 255);
    std::vector<std::int32_t> error(kWidth + 8, 0);
    error[c.entry] = -16 * 200;
    kv::DiffuseRow(q.s, row.data(), row.data(), error.data(), kWidth, c.direction);
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(row[x], x == c.dot ? 1 : 0) << "direction " << c.direction << " entry " << c.entry;
    }
    // Entries outside the row's range are never written (the one set to
    // pull a dot is overwritten only where the dot printed).
    for (int e = 0; e < kWidth + 8; ++e) {
      const bool inRange = c.direction > 0 ? e < kWidth : (e >= 2 && e <= kWidth + 1);
      if (!inRange && e != c.finalAt) {
        EXPECT_EQ(error[e], e == c.entry ? -16 * 200 : 0) << "entry " << e;
      }
    }
    if (c.dot >= 0) {
      EXPECT_NE(error[c.finalAt], 0) << "carry stored at " << c.finalAt;
    }
  }
}

TEST(DiffuseRow, ZeroErrorKeepsTheEntry) {
  // A dot that lands exactly on a level leaves its error entry as it was.
  Quiet q;
  std::vector<std::uint8_t> row = {255, 0, 255};
  std::vector<std::int32_t> error(3 + 8, 0);
  error[0] = 5;
  error[1] = -7;
  error[2] = 9;
  kv::DiffuseRow(q.s, row.data(), row.data(), error.data(), 3, 1);
  EXPECT_EQ(row, (std::vector<std::uint8_t>{0, 1, 0}));
  EXPECT_EQ(error[0], 5);
  EXPECT_EQ(error[1], -7);
  EXPECT_EQ(error[2], 9);
}

TEST(DiffuseRow, SerpentineRowsKeepTheMeanTone) {
  // Over many rows the share of dots matches the tone, with and without the
  // default noise, for one and for three levels.
  struct Case {
    int tone, levels, noise;
  } cases[] = {{192, 1, 0}, {192, 1, 2}, {40, 1, 5}, {128, 3, 2}, {230, 3, 0}};
  constexpr int kWidth = 300;
  constexpr int kRows = 80;
  for (const auto &c : cases) {
    kv::HalftoneState s;
    kv::SetNoise(s, c.noise);
    kv::BuildLevelTables(s, false, c.levels, 2 * c.levels);
    std::vector<std::int32_t> error(kWidth + 8, 0);
    std::vector<std::uint8_t> row(kWidth);
    long long levels = 0;
    int direction = 1;
    for (int y = 0; y < kRows; ++y) {
      std::fill(row.begin(), row.end(), static_cast<std::uint8_t>(c.tone));
      direction = -direction;
      kv::DiffuseRow(s, row.data(), row.data(), error.data(), kWidth, direction);
      for (auto v : row) levels += v;
    }
    const double ink = static_cast<double>(levels) / (kWidth * kRows * c.levels);
    EXPECT_NEAR(ink, 1.0 - c.tone / 255.0, 0.01) << "tone " << c.tone << " levels " << c.levels;
  }
}

TEST(DiffuseRow, MissingBuffersOrNoWidthChangeNothing) {
  Quiet q;
  const auto seed = q.s.Rng.Seed;
  std::vector<std::uint8_t> row = {10, 20, 30};
  std::vector<std::int32_t> error(3 + 8, 0);
  kv::DiffuseRow(q.s, row.data(), row.data(), nullptr, 3, 1);
  kv::DiffuseRow(q.s, nullptr, row.data(), error.data(), 3, 1);
  kv::DiffuseRow(q.s, row.data(), nullptr, error.data(), 3, 1);
  kv::DiffuseRow(q.s, row.data(), row.data(), error.data(), 0, 1);
  EXPECT_EQ(row, (std::vector<std::uint8_t>{10, 20, 30}));
  EXPECT_EQ(q.s.Rng.Seed, seed);
}

TEST(DiffuseRow, LargeErrorsSaturate) {
  // Errors far beyond one level step push the dot to the end of the range
  // and no further (the sanitizers watch the lookups).
  Quiet q;
  std::vector<std::uint8_t> row = {0, 255, 0, 255};
  std::vector<std::int32_t> error = {1 << 30, -(1 << 30), 1 << 30, -(1 << 30), 0, 0,
                                     0,       0,          0,       0,          0, 0};
  kv::DiffuseRow(q.s, row.data(), row.data(), error.data(), 4, 1);
  EXPECT_EQ(row, (std::vector<std::uint8_t>{0, 1, 0, 1}));
}

}  // namespace
