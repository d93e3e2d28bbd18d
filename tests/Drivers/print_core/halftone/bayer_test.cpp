#include "Drivers/print_core/halftone/bayer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

int At(const kv::ThresholdMatrix &m, int u, int v) {
  return m[u * kv::kMatrixSide + v];
}

TEST(Bayer, FirstRowsAndEveryValueOnce) {
  kv::ThresholdMatrix m{};
  kv::WriteBayerMatrix(m);
  const int row0[16] = {255, 63, 207, 15, 243, 51, 195, 3, 252, 60, 204, 12, 240, 48, 192, 0};
  const int row1[16] = {127, 191, 79, 143, 115, 179, 67, 131, 124, 188, 76, 140, 112, 176, 64, 128};
  for (int v = 0; v < 16; ++v) {
    EXPECT_EQ(At(m, 0, v), row0[v]) << v;
    EXPECT_EQ(At(m, 1, v), row1[v]) << v;
  }
  std::set<int> values;
  for (int u = 0; u < 16; ++u) {
    for (int v = 0; v < 16; ++v) values.insert(At(m, u, v));
  }
  EXPECT_EQ(values.size(), 256u);
}

TEST(Bayer, LeavesTheRestOfTheBlockAlone) {
  kv::ThresholdMatrix m;
  m.fill(9);
  kv::WriteBayerMatrix(m);
  EXPECT_EQ(At(m, 0, 16), 9);
  EXPECT_EQ(At(m, 16, 0), 9);
  EXPECT_EQ(At(m, 255, 255), 9);
}

}  // namespace
