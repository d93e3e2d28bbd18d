/*
 * Checks how one row of host pixels becomes one row of ink bytes per channel. The lookup tables
 * hold node numbers instead of real ink, so the output bytes tell which node each pixel read. The
 * tests fill a HostRow, pass it to SeparateRow with a mode number and compare the rows. Tables and
 * output rows are allocated for the same channel count.
 */
#include "Drivers/core/raster/row_separation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kv::raster::HostRow;
using kv::raster::NodeIndex;
using kv::raster::SeparatedRows;
using kv::raster::SeparationTables;

// Tables whose every byte names its node, so a row shows which node it read:
// channel 0 holds i, channel 1 j, channel 2 k, channel 3 (i + j + k) & 255.
SeparationTables IndexTables(int channels = 4) {
  SeparationTables t;
  t.Allocate(channels);
  // Each axis has 65 nodes, 0 to 64. A byte picks node value / 4, and 255 picks node 64, so 200
  // reads node 50.
  for (int i = 0; i < 65; ++i)
    for (int j = 0; j < 65; ++j)
      for (int k = 0; k < 65; ++k) {
        auto n = NodeIndex(i, j, k);
        t.Table(0)[n] = static_cast<std::uint8_t>(i);
        t.Table(1)[n] = static_cast<std::uint8_t>(j);
        t.Table(2)[n] = static_cast<std::uint8_t>(k);
        // The largest sum is 3 x 64 = 192, so it still fits a byte and no two sums look alike.
        for (int c = 3; c < channels; ++c) t.Table(c)[n] = static_cast<std::uint8_t>(i + j + k);
      }
  return t;
}

TEST(SeparateRow, RgbCarryAlternatesNodes) {
  auto tables = IndexTables();
  SeparatedRows out;
  out.Allocate(4, 8);
  // Value 2 is half a node. The first pixel reads node 0 and carries 2, the second makes 2 + 2 =
  // 4, reads node 1 and carries nothing, and so on along the row.
  std::vector<std::uint8_t> v(8, 2), unused(8, 0);
  HostRow row{v.data(), v.data(), v.data(), unused.data(), 8};
  kv::raster::SeparateRow(row, 1, tables, out);
  for (int x = 0; x < 8; ++x)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(out.rows[c][x], x % 2) << "pixel " << x << " axis " << c;
}

TEST(SeparateRow, RgbAxesAreRedGreenBlue) {
  auto tables = IndexTables();
  SeparatedRows out;
  out.Allocate(4, 1);
  std::uint8_t blue = 8, green = 40, red = 200, spare = 0;
  HostRow row{&blue, &green, &red, &spare, 1};
  kv::raster::SeparateRow(row, 0, tables, out);
  EXPECT_EQ(out.rows[0][0], 50);  // i from red
  EXPECT_EQ(out.rows[1][0], 10);  // j from green
  EXPECT_EQ(out.rows[2][0], 2);   // k from blue
}

TEST(SeparateRow, FullValueReadsLastNodeWhateverTheCarry) {
  auto tables = IndexTables();
  SeparatedRows out;
  out.Allocate(4, 3);
  std::uint8_t p[3] = {3, 255, 255}, spare[3] = {};
  HostRow row{p, p, p, spare, 3};
  kv::raster::SeparateRow(row, 1, tables, out);
  EXPECT_EQ(out.rows[0][0], 0);
  EXPECT_EQ(out.rows[0][1], 64);  // 255 + carry 3 still node 64
  EXPECT_EQ(out.rows[0][2], 64);  // and the carry was cleared
}

TEST(SeparateRow, LabTruncatesWithoutCarry) {
  auto tables = IndexTables();
  SeparatedRows out;
  out.Allocate(4, 3);
  // With a carry the last pixel would differ: 7 would add the 3 left over and read node 2 instead
  // of 1, and 131 plus 2 would read node 33 instead of 32.
  std::uint8_t l[3] = {255, 7, 7}, a[3] = {128, 3, 3}, b[3] = {128, 130, 131}, spare[3] = {};
  HostRow row{l, a, b, spare, 3};
  kv::raster::SeparateRow(row, 2, tables, out);
  EXPECT_EQ(out.rows[0][0], 64);
  EXPECT_EQ(out.rows[1][0], 32);
  EXPECT_EQ(out.rows[2][0], 32);
  for (int x = 1; x < 3; ++x) {
    EXPECT_EQ(out.rows[0][x], 1);
    EXPECT_EQ(out.rows[1][x], 0);
    EXPECT_EQ(out.rows[2][x], 32);
  }
}

TEST(SeparateRow, CountIsClippedToTheRowWidth) {
  auto tables = IndexTables();
  SeparatedRows out;
  out.Allocate(4, 4);
  // Value 100 reads node 25, so a written byte can't be mistaken for the 255 that Allocate leaves.
  std::vector<std::uint8_t> v(16, 100), spare(16, 0);
  HostRow none{v.data(), v.data(), v.data(), spare.data(), 0};
  kv::raster::SeparateRow(none, 1, tables, out);
  for (auto b : out.rows[0]) EXPECT_EQ(b, 255);  // untouched: no ink
  HostRow many{v.data(), v.data(), v.data(), spare.data(), 16};
  kv::raster::SeparateRow(many, 1, tables, out);
  for (int x = 0; x < 4; ++x) EXPECT_NE(out.rows[0][x], 255);
  for (int x = 4; x < 12; ++x) EXPECT_EQ(out.rows[0][x], 255) << x;  // the 8 spare bytes
}

TEST(SeparateRow, EightChannelTablesFillEveryRow) {
  auto tables = IndexTables(8);
  SeparatedRows out;
  out.Allocate(8, 2);
  std::uint8_t p[2] = {40, 40}, spare[2] = {};
  HostRow row{p, p, p, spare, 2};
  kv::raster::SeparateRow(row, 1, tables, out);
  // Value 40 is node 10 on each axis, so channels 3 to 7 hold 10 + 10 + 10 = 30.
  for (int c = 3; c < 8; ++c) EXPECT_EQ(out.rows[c][0], 30) << c;
}

}  // namespace
