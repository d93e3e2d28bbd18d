#include "Drivers/print_core/halftone/diffuse_row_fast.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Drivers/print_core/halftone/halftone_state.h"
#include "Drivers/print_core/halftone/level_tables.h"
#include "Drivers/print_core/halftone/noise.h"

namespace {

TEST(DiffuseRowOneBit, ThresholdOfEachPair) {
  kv::LevelTables t;
  kv::DiffusionLevels(t, 1);
  EXPECT_EQ(kv::OneBitThreshold(t), 128);
  kv::DiffusionLevels(t, 0);  // the plain pair with no level count: 0 up to 128
  EXPECT_EQ(kv::OneBitThreshold(t), 129);
  kv::DiffusionLevels(t, 3);
  EXPECT_EQ(kv::OneBitThreshold(t), 0);
  t.LevelValue.fill(0);  // no dot ever: not a threshold
  EXPECT_EQ(kv::OneBitThreshold(t), 0);
  kv::DiffusionLevels(t, 1);
  t.LevelValue[200] = 0;  // a hole above the step
  EXPECT_EQ(kv::OneBitThreshold(t), 0);
}

// Rows that reach every case of the chain: flat black and white (dots that
// land on their level and pass nothing on), a ramp, noise on noise, values
// beside the threshold, and widths around the block size.
std::uint8_t Pattern(int kind, int x, std::mt19937 &g) {
  switch (kind) {
    case 0:
      return 0;
    case 1:
      return 255;
    case 2:
      return static_cast<std::uint8_t>(x * 7);
    case 3:
      return static_cast<std::uint8_t>(127 + static_cast<int>(g() % 3));
    default:
      return static_cast<std::uint8_t>(g());
  }
}

// Every form of the vector loops this processor can run, narrowest first.
std::vector<kv::OneBitVectors> Forms() {
  std::vector<kv::OneBitVectors> forms;
  for (auto f : {kv::OneBitVectors::Plain, kv::OneBitVectors::Avx2, kv::OneBitVectors::Avx512})
    if (f <= kv::WidestOneBitVectors()) forms.push_back(f);
  return forms;
}

class DiffuseRowOneBitForms : public testing::TestWithParam<kv::OneBitVectors> {};

INSTANTIATE_TEST_SUITE_P(Processor, DiffuseRowOneBitForms, testing::ValuesIn(Forms()),
                         [](const testing::TestParamInfo<kv::OneBitVectors> &i) {
                           return std::string(i.param == kv::OneBitVectors::Plain  ? "Plain"
                                              : i.param == kv::OneBitVectors::Avx2 ? "Avx2"
                                                                                   : "Avx512");
                         });

// Row after row in alternating directions, the same dots and error rows as
// DiffuseRow over the whole run (the error rows carry every difference on).
TEST_P(DiffuseRowOneBitForms, SameDotsAndErrorRowsAsDiffuseRow) {
  struct Case {
    int levels;  // 1: threshold 128; 0: threshold 129
    int noise;
    int width;
    int pattern;  // 0..4 as Pattern, 5: a different one per row
  } cases[] = {{1, 0, 1, 4},     {1, 0, 2, 2},     {1, 5, 255, 4},  {1, 5, 256, 5},
               {1, 5, 257, 5},   {1, 256, 700, 4}, {1, 256, 97, 0}, {1, 40, 513, 1},
               {0, 9, 300, 5},   {0, 256, 64, 3},  {1, 0, 1000, 0}, {1, 0, 600, 1},
               {1, 1, 15120, 4}, {1, 130, 200, 5}};
  std::mt19937 g(23);
  for (const auto &c : cases) {
    kv::HalftoneState s;
    kv::SetNoise(s, c.noise);
    kv::BuildLevelTables(s, false, c.levels, 2);
    ASSERT_NE(kv::OneBitThreshold(s.PlainLevels), 0);
    const std::size_t size = static_cast<std::size_t>(c.width) + 8;
    std::vector<std::int32_t> errFast(size, 0), errPlain(size, 0);
    int direction = 1;
    for (int y = 0; y < 10; ++y) {
      direction = -direction;
      const int kind = c.pattern == 5 ? y % 5 : c.pattern;
      std::vector<std::uint8_t> fast(size, 0x5a);
      for (int x = 0; x < c.width; ++x) fast[x] = Pattern(kind, x, g);
      auto plain = fast;
      kv::DiffusionInput in;
      in.levels = &s.PlainLevels;
      in.noise = s.NoiseTable.data();
      in.noiseStart = static_cast<std::uint8_t>(g());
      in.source = fast.data();
      in.destination = fast.data();
      in.errorRow = errFast.data();
      kv::DiffuseRowOneBit(in, c.width, direction, kv::OneBitThreshold(*in.levels), GetParam());
      in.source = plain.data();
      in.destination = plain.data();
      in.errorRow = errPlain.data();
      kv::DiffuseRow(in, c.width, direction);
      ASSERT_EQ(fast, plain) << "width " << c.width << " noise " << c.noise << " row " << y;
      ASSERT_EQ(errFast, errPlain) << "width " << c.width << " noise " << c.noise << " row " << y;
    }
  }
}

// Error entries as far out as the routine itself leaves them (the previous
// row's three shares of dots at the far end of the clamp) meet every limit
// of the chain from both sides.
TEST_P(DiffuseRowOneBitForms, ExtremeErrorEntries) {
  kv::HalftoneState s;
  kv::SetNoise(s, 256);
  kv::BuildLevelTables(s, false, 1, 2);
  constexpr int kWidth = 400;
  std::mt19937 g(5);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::int32_t> errFast(kWidth + 8);
    for (auto &e : errFast) e = static_cast<std::int32_t>(g() % 2287) - 1143;  // 9 x 127
    auto errPlain = errFast;
    std::vector<std::uint8_t> fast(kWidth);
    for (auto &v : fast) v = static_cast<std::uint8_t>(g());
    auto plain = fast;
    kv::DiffusionInput in;
    in.levels = &s.PlainLevels;
    in.noise = s.NoiseTable.data();
    in.noiseStart = static_cast<std::uint8_t>(g());
    const int direction = round % 2 == 0 ? 1 : -1;
    in.source = in.destination = fast.data();
    in.errorRow = errFast.data();
    kv::DiffuseRowOneBit(in, kWidth, direction, kv::OneBitThreshold(*in.levels), GetParam());
    in.source = in.destination = plain.data();
    in.errorRow = errPlain.data();
    kv::DiffuseRow(in, kWidth, direction);
    ASSERT_EQ(fast, plain) << "round " << round;
    ASSERT_EQ(errFast, errPlain) << "round " << round;
  }
}

}  // namespace
