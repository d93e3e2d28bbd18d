/*
 * Checks that the hash folds bytes into a running 32-bit value, which the third argument seeds so
 * that calls can be chained.
 */
#include "Drivers/raster/table_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(TableHash, MultipliesBy131PerByte) {
  // 97, then 97 * 131 + 98 = 12805, then 12805 * 131 + 99 = 1677554.
  EXPECT_EQ(kv::raster::TableHash("abc", 3, 0), 1677554u);
  EXPECT_EQ(kv::raster::TableHash("", 0, 43), 43u);
  // Chaining equals hashing the concatenation.
  EXPECT_EQ(kv::raster::TableHash("c", 1, kv::raster::TableHash("ab", 2, 7)),
            kv::raster::TableHash("abc", 3, 7));
}

TEST(TableHash, WrapsModulo2To32) {
  const unsigned char ff[8] = {255, 255, 255, 255, 255, 255, 255, 255};
  std::uint64_t h = 0xFFFFFFFFu;
  for (unsigned char b : ff) h = (h * 131u + b) & 0xFFFFFFFFu;
  EXPECT_EQ(kv::raster::TableHash(ff, 8, 0xFFFFFFFFu), static_cast<std::uint32_t>(h));
}

}  // namespace
