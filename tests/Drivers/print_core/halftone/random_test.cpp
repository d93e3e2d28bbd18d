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

TEST(Random, SkipLandsWhereThatManyDrawsLand) {
  // From several seeds, over counts that exercise every bit pattern up to
  // a few thousand, and one count whose loop would take too long to run
  // by hand.
  for (std::uint32_t start : {0u, 1u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    kv::RandomGenerator stepped{start};
    for (std::uint64_t n = 0; n <= 3000; ++n) {
      kv::RandomGenerator jumped{start};
      jumped.Skip(n);
      ASSERT_EQ(jumped.Seed, stepped.Seed) << "start " << start << " steps " << n;
      stepped.Next(256);
    }
  }
  // The generator's period is 2^32, so 2^32 steps come back to the start and
  // 2^32 + 5 steps are 5 steps.
  kv::RandomGenerator g{12345u};
  g.Skip(std::uint64_t{1} << 32);
  EXPECT_EQ(g.Seed, 12345u);
  kv::RandomGenerator five{12345u};
  for (int i = 0; i < 5; ++i) five.Next(1);
  g.Skip(5);
  EXPECT_EQ(g.Seed, five.Seed);
}

}  // namespace
