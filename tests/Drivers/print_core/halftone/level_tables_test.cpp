/*
 * Checks how an input byte d from 0 to 255 becomes a dot count and a value, by the nearest level
 * for diffusion and by a level with a fraction for screening. Each test fills a LevelTables with
 * one of the two builders and compares chosen entries or the full range. The last tests build both
 * pairs inside a HalftoneState, switch between them, and hold the clamp table against its
 * arithmetic form.
 */
#include "Drivers/print_core/halftone/level_tables.h"

#include <gtest/gtest.h>

#include "Drivers/print_core/halftone/clamp_table.h"

namespace {

struct Entry {
  int d, dots, value;
};

void ExpectEntries(const kv::LevelTables &t, std::initializer_list<Entry> entries) {
  for (const auto &e : entries) {
    EXPECT_EQ(t.LevelDots[e.d], e.dots) << "d=" << e.d;
    EXPECT_EQ(t.LevelValue[e.d], e.value) << "d=" << e.d;
  }
}

TEST(LevelTables, DiffusionOneLevelSplitsAt128) {
  kv::LevelTables t;
  kv::DiffusionLevels(t, 1);
  for (int d = 0; d < 256; ++d) {
    // 128 is one nearer to 255 than to 0.
    EXPECT_EQ(t.LevelDots[d], d <= 127 ? 1 : 0) << d;
    EXPECT_EQ(t.LevelValue[d], d <= 127 ? 0 : 255) << d;
  }
}

TEST(LevelTables, DiffusionThreeLevelsTakeTheNearestAndTheSmallerOnATie) {
  kv::LevelTables t;
  kv::DiffusionLevels(t, 3);
  // The levels lie at 0, 85, 170 and 255, and the dot count falls from 3 to 0 as the value rises:
  // 43 is 42 away from 85, so it gives 2 dots and the value 85.
  ExpectEntries(t, {{0, 3, 0},
                    {42, 3, 0},  // 42 from 0 against 43 from 85
                    {43, 2, 85},
                    {85, 2, 85},
                    {127, 2, 85},  // 42 against 43
                    {128, 1, 170},
                    {170, 1, 170},
                    {212, 1, 170},
                    {213, 0, 255},
                    {255, 0, 255}});
  // Two levels: values 0, 127, 255; 63 is 63 from 0 and 64 from 127, 191 is
  // 64 from 127 and 64 from 255: the tie goes to the smaller level.
  kv::DiffusionLevels(t, 2);
  ExpectEntries(t, {{63, 2, 0}, {64, 1, 127}, {191, 1, 127}, {192, 0, 255}});
}

TEST(LevelTables, DiffusionWithoutLevelsIsAPlainThreshold) {
  kv::LevelTables t;
  for (int n : {0, -5}) {
    kv::DiffusionLevels(t, n);
    // Without levels 128 still gives 0 and 255 starts at 129, one later than in the one-level
    // table.
    ExpectEntries(t, {{0, 1, 0}, {128, 1, 0}, {129, 0, 255}, {255, 0, 255}});
  }
}

TEST(LevelTables, ScreenThreeLevels) {
  kv::LevelTables t;
  kv::ScreenLevels(t, 3);
  // The value is now a fraction within the level: 86 * 3 = 258 is 2 past 256, so d = 86 gives
  // level 2 with fraction 2. At 254 and 255 the fraction is 255, not the 249 or so that the same
  // sum gives for 254.
  ExpectEntries(t, {{0, 3, 0},
                    {85, 3, 254},  // so the screen leaves the dot empty
                    {86, 2, 2},
                    {170, 2, 253},
                    {171, 1, 1},
                    {253, 1, 246},
                    {254, 1, 255},
                    {255, 1, 255}});
}

TEST(LevelTables, ScreenOneLevelIsTheDeviceValueRoundedHalfToEven) {
  kv::LevelTables t;
  // Counts of zero and below must act as one level.
  for (int n : {1, 0, -3}) {
    kv::ScreenLevels(t, n);
    for (int d = 0; d < 256; ++d) ASSERT_EQ(t.LevelDots[d], 1) << d;
    // 256d * 255 / 65536 = d - d / 256: exactly half at d = 128.
    ExpectEntries(t, {{0, 1, 0},
                      {1, 1, 1},
                      {127, 1, 127},
                      {128, 1, 128},
                      {129, 1, 128},
                      {253, 1, 252},
                      {254, 1, 255},
                      {255, 1, 255}});
  }
}

TEST(LevelTables, HugeLevelCountsAreCappedToFitAByte) {
  kv::LevelTables t;
  kv::ScreenLevels(t, 1 << 20);
  kv::LevelTables capped;
  kv::ScreenLevels(capped, kv::kMaxLevelCount);
  EXPECT_EQ(t.LevelDots, capped.LevelDots);
  kv::DiffusionLevels(t, 1 << 30);
  for (int d = 0; d < 256; ++d) ASSERT_LE(t.LevelDots[d], 255);
}

TEST(LevelTables, BuildFillsBothPairsInTheChosenForm) {
  kv::HalftoneState s;
  kv::LevelTables screen1, screen2, diff3, diff6;
  kv::ScreenLevels(screen1, 1);
  kv::ScreenLevels(screen2, 2);
  kv::DiffusionLevels(diff3, 3);
  kv::DiffusionLevels(diff6, 6);
  kv::BuildLevelTables(s, true, 1, 2);
  EXPECT_EQ(s.PlainLevels.LevelValue, screen1.LevelValue);
  EXPECT_EQ(s.SplitLevels.LevelDots, screen2.LevelDots);
  kv::BuildLevelTables(s, false, 3, 6);
  EXPECT_EQ(s.PlainLevels.LevelDots, diff3.LevelDots);
  EXPECT_EQ(s.SplitLevels.LevelValue, diff6.LevelValue);

  kv::SelectLevelTables(s, kv::LevelPair::Split);
  // Comparing addresses shows that the selection refers to the pair inside the state and makes no
  // copy.
  EXPECT_EQ(&s.Levels(), &s.SplitLevels);
  kv::SelectLevelTables(s, kv::LevelPair::Plain);
  EXPECT_EQ(&s.Levels(), &s.PlainLevels);
}

TEST(ClampTable, LimitsToAByte) {
  struct Case {
    int in, out;
  } cases[] = {{-256, 0}, {-1, 0}, {0, 0}, {77, 77}, {255, 255}, {256, 255}, {513, 255}};
  // The table is indexed with the signed number itself, so negative inputs are valid down to
  // kClampLow.
  for (const auto &c : cases) EXPECT_EQ(kv::ClampTable[c.in], c.out) << c.in;
  // The arithmetic form agrees with the table wherever the table reaches.
  for (int i = kv::kClampLow; i <= kv::kClampHigh; ++i)
    ASSERT_EQ(kv::ClampByte(i), kv::ClampTable[i]);
  EXPECT_EQ(kv::ClampByte(-100000), 0);
  EXPECT_EQ(kv::ClampByte(100000), 255);
}

}  // namespace
