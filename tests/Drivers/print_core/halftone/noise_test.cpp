/*
 * Checks that the 256 noise entries come from the state's generator in order, lie within the
 * requested amount, and use up the same number of draws even when the amount is zero.
 */
#include "Drivers/print_core/halftone/noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Drivers/print_core/halftone/halftone_state.h"

namespace {

// Takes the generator by value, so the caller's copy does not advance.
kv::RandomGenerator After(kv::RandomGenerator g, int draws) {
  for (int i = 0; i < draws; ++i) g.Next(1);
  return g;
}

TEST(Noise, AmountZeroGivesZerosAndStillDraws256) {
  kv::HalftoneState s;
  const kv::RandomGenerator before = s.Rng;
  kv::SetNoise(s, 0);
  EXPECT_TRUE(std::all_of(s.NoiseTable.begin(), s.NoiseTable.end(), [](int v) { return v == 0; }));
  EXPECT_EQ(s.Rng.Seed, After(before, 256).Seed);
}

TEST(Noise, EntriesFollowTheGeneratorInOrder) {
  kv::HalftoneState s;
  kv::RandomGenerator g = s.Rng;
  kv::SetNoise(s, 3);
  std::set<int> seen;
  for (int i = 0; i < 256; ++i) {
    // An amount of 3 draws from 0 to 6 and subtracts 3, giving -3 to 3; g was copied before
    // SetNoise, so it replays the same draws.
    EXPECT_EQ(s.NoiseTable[i], static_cast<int>(g.Next(7)) - 3) << i;
    seen.insert(s.NoiseTable[i]);
  }
  EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
  EXPECT_EQ(s.NoiseLevel, 3);
}

TEST(Noise, AmountsOutsideTheClampRangeAreCapped) {
  kv::HalftoneState s;
  kv::SetNoise(s, 100000);
  EXPECT_EQ(s.NoiseLevel, kv::kMaxNoiseLevel);
  for (int v : s.NoiseTable) {
    ASSERT_GE(v, -kv::kMaxNoiseLevel);
    ASSERT_LE(v, kv::kMaxNoiseLevel);
  }
  kv::SetNoise(s, -4);
  EXPECT_EQ(s.NoiseLevel, 0);
  EXPECT_TRUE(std::all_of(s.NoiseTable.begin(), s.NoiseTable.end(), [](int v) { return v == 0; }));
}

}  // namespace
