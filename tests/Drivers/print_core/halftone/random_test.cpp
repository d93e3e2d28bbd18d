#include "Drivers/print_core/halftone/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, FirstValuesFromSeedZero) {
  // The seed advances before it is used, so the first draw sees seed 1.
  struct Step {
    std::uint32_t seed, of256, of1000;
  } steps[] = {{1u, 0, 0},
               {134775814u, 8, 31},
               {3698175007u, 220, 861},
               {870078620u, 51, 202},
               {1172187917u, 69, 272},
               {2884733762u, 171, 671}};
  kv::RandomGenerator a;
  kv::RandomGenerator b;
  for (const auto &s : steps) {
    EXPECT_EQ(a.Next(256), s.of256);
    EXPECT_EQ(b.Next(1000), s.of1000);
    EXPECT_EQ(a.Seed, s.seed);
  }
}

TEST(Random, StaysBelowTheBoundAndZeroBoundGivesZero) {
  kv::RandomGenerator g;
  for (int i = 0; i < 10000; ++i) ASSERT_LT(g.Next(3), 3u);
  EXPECT_EQ(g.Next(0), 0u);
  // The largest bound still fits: seed * n >> 32 is below n.
  for (int i = 0; i < 1000; ++i) ASSERT_LT(g.Next(0xFFFFFFFFu), 0xFFFFFFFFu);
}

}  // namespace
