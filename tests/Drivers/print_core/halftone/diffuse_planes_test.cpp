#include "Drivers/print_core/halftone/diffuse_planes.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Drivers/print_core/halftone/halftone_state.h"
#include "Drivers/print_core/halftone/level_tables.h"
#include "Drivers/print_core/halftone/noise.h"

namespace {

// Several rows diffused in one loop give, row by row, what DiffuseRow gives
// each of them alone: the same dots and the same error rows, over many rows
// in both directions, for the level counts the engine uses (the one-bit
// threshold and the table form), noise up to its largest amount, and
// groups beyond one loop's width.
TEST(DiffusePlanes, EachRowAsDiffuseRowGivesIt) {
  struct Case {
    int levels;  // 1 gives the plain pair the one-bit threshold
    int noise;
    int planes;
    int width;
    bool mixed;  // plain and split pairs in one group
  } cases[] = {{1, 0, 1, 97, false},  {1, 5, 4, 300, false},  {1, 256, 3, 64, false},
               {1, 5, 4, 300, true},  {3, 2, 2, 150, false},  {6, 40, 6, 81, true},
               {2, 256, 5, 33, true}, {1, 17, 7, 1, false},   {3, 0, 8, 2, true},
               {1, 9, 8, 200, false}, {1, 256, 2, 40, false}, {1, 3, 11, 57, false},
               {1, 30, 9, 17, true}};
  std::mt19937 g(11);
  for (const auto &c : cases) {
    kv::HalftoneState s;
    kv::SetNoise(s, c.noise);
    kv::BuildLevelTables(s, false, c.levels, 2 * c.levels);
    const std::size_t row = static_cast<std::size_t>(c.width) + 8;
    std::vector<std::vector<std::int32_t>> errA(c.planes, std::vector<std::int32_t>(row, 0));
    auto errB = errA;
    int direction = 1;
    for (int y = 0; y < 12; ++y) {
      direction = -direction;
      std::vector<std::vector<std::uint8_t>> a(c.planes, std::vector<std::uint8_t>(row));
      for (auto &r : a)
        for (int x = 0; x < c.width; ++x) r[x] = static_cast<std::uint8_t>(g());
      auto b = a;
      std::vector<kv::DiffusionInput> in(c.planes);
      for (int p = 0; p < c.planes; ++p) {
        // Alternate pairs, as the engine mixes plain and split planes.
        in[p].levels = c.mixed && p % 2 == 1 ? &s.SplitLevels : &s.PlainLevels;
        in[p].noise = s.NoiseTable.data();
        in[p].noiseStart = static_cast<std::uint8_t>(g());
        in[p].source = a[p].data();
        in[p].destination = a[p].data();
        in[p].errorRow = errA[p].data();
      }
      kv::DiffusePlanes(in, c.width, direction);
      for (int p = 0; p < c.planes; ++p) {
        kv::DiffusionInput one = in[p];
        one.source = b[p].data();
        one.destination = b[p].data();
        one.errorRow = errB[p].data();
        kv::DiffuseRow(one, c.width, direction);
        ASSERT_EQ(a[p], b[p]) << "levels " << c.levels << " noise " << c.noise << " plane " << p
                              << " row " << y;
        ASSERT_EQ(errA[p], errB[p]) << "levels " << c.levels << " plane " << p << " row " << y;
      }
    }
  }
}

}  // namespace
