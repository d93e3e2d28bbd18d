/*
 * Checks how one row of host pixels is turned into ink rows through 65 x 65 x 65 node tables.
 * IndexTables fills the tables so that an output byte tells which node was read, and Rows supplies
 * output buffers preset to 255. SeparateRow then runs on short hand-made rows, and the buffers
 * show the axis order, the carry between pixels, the treatment of 255 and the clipping to the row
 * width.
 */
#include "Drivers/raster/row_separation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kv::raster::HostRow;
using kv::raster::NodeIndex;
using kv::raster::SeparatedRows;
using kv::raster::SeparationTables;

// Rows of no ink with 8 spare bytes, as the job allocates them.
struct Rows {
  // The view holds bare pointers into these buffers, so it lasts only until the next Allocate, and
  // a copied Rows would still write to the rows of the original.
  std::vector<std::vector<std::uint8_t>> buffers;
  SeparatedRows view;
  void Allocate(int channels, int width) {
    buffers.assign(static_cast<std::size_t>(channels), std::vector<std::uint8_t>(width + 8, 255));
    view = {};
    for (int c = 0; c < channels; ++c) view.rows[c] = buffers[c].data();
    view.width = width;
    view.channels = channels;
  }
};

// Tables whose every byte names its node, so a row shows which node it read:
// channel 0 holds i, channel 1 j, channel 2 k, channel 3 (i + j + k) & 255.
SeparationTables IndexTables(int channels = 4) {
  SeparationTables t;
  t.Allocate(channels);
  for (int i = 0; i < 65; ++i)
    for (int j = 0; j < 65; ++j)
      for (int k = 0; k < 65; ++k) {
        auto n = NodeIndex(i, j, k);
        t.Table(0)[n] = static_cast<std::uint8_t>(i);
        t.Table(1)[n] = static_cast<std::uint8_t>(j);
        t.Table(2)[n] = static_cast<std::uint8_t>(k);
        // The largest sum is 3 * 64 = 192, so it fits the byte without wrapping.
        for (int c = 3; c < channels; ++c) t.Table(c)[n] = static_cast<std::uint8_t>(i + j + k);
      }
  return t;
}

TEST(SeparateRow, RgbCarryAlternatesNodes) {
  auto tables = IndexTables();
  Rows out;
  out.Allocate(4, 8);
  // A node spans 4 values. The first 2 reads node 0 and carries 2 over; the next makes 2 + 2 = 4,
  // reads node 1 and leaves nothing, and so on along the row.
  std::vector<std::uint8_t> v(8, 2), unused(8, 0);
  HostRow row{v.data(), v.data(), v.data(), unused.data(), 8};
  kv::raster::SeparateRow(row, 1, tables, out.view);
  for (int x = 0; x < 8; ++x)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(out.buffers[c][x], x % 2) << "pixel " << x << " axis " << c;
}

TEST(SeparateRow, RgbAxesAreRedGreenBlue) {
  auto tables = IndexTables();
  Rows out;
  out.Allocate(4, 1);
  std::uint8_t blue = 8, green = 40, red = 200, spare = 0;
  // The planes are passed as blue, green, red, the reverse of the table axes.
  HostRow row{&blue, &green, &red, &spare, 1};
  kv::raster::SeparateRow(row, 0, tables, out.view);
  EXPECT_EQ(out.buffers[0][0], 50);  // i from red
  EXPECT_EQ(out.buffers[1][0], 10);  // j from green
  EXPECT_EQ(out.buffers[2][0], 2);   // k from blue
}

TEST(SeparateRow, FullValueReadsLastNodeWhateverTheCarry) {
  auto tables = IndexTables();
  Rows out;
  out.Allocate(4, 3);
  // 255 / 4 is only 63, so the third pixel, which receives no carry, reaches node 64 only if 255
  // is treated as a case of its own.
  std::uint8_t p[3] = {3, 255, 255}, spare[3] = {};
  HostRow row{p, p, p, spare, 3};
  kv::raster::SeparateRow(row, 1, tables, out.view);
  EXPECT_EQ(out.buffers[0][0], 0);
  EXPECT_EQ(out.buffers[0][1], 64);  // 255 + carry 3 still node 64
  EXPECT_EQ(out.buffers[0][2], 64);  // and the carry was cleared
}

TEST(SeparateRow, LabTruncatesWithoutCarry) {
  auto tables = IndexTables();
  Rows out;
  out.Allocate(4, 3);
  // With a carry the third pixel would read node (7 + 3) / 4 = 2 on the first axis and (131 + 2) /
  // 4 = 33 on the third, not 1 and 32.
  std::uint8_t l[3] = {255, 7, 7}, a[3] = {128, 3, 3}, b[3] = {128, 130, 131}, spare[3] = {};
  HostRow row{l, a, b, spare, 3};
  kv::raster::SeparateRow(row, 2, tables, out.view);
  EXPECT_EQ(out.buffers[0][0], 64);
  EXPECT_EQ(out.buffers[1][0], 32);
  EXPECT_EQ(out.buffers[2][0], 32);
  for (int x = 1; x < 3; ++x) {
    EXPECT_EQ(out.buffers[0][x], 1);
    EXPECT_EQ(out.buffers[1][x], 0);
    EXPECT_EQ(out.buffers[2][x], 32);
  }
}

TEST(SeparateRow, CountIsClippedToTheRowWidth) {
  auto tables = IndexTables();
  Rows out;
  out.Allocate(4, 4);
  std::vector<std::uint8_t> v(16, 100), spare(16, 0);
  HostRow none{v.data(), v.data(), v.data(), spare.data(), 0};
  kv::raster::SeparateRow(none, 1, tables, out.view);
  for (auto b : out.buffers[0]) EXPECT_EQ(b, 255);  // untouched: no ink
  // The row claims 16 pixels against a width of 4. The source planes really hold 16, so only the
  // output is at stake.
  HostRow many{v.data(), v.data(), v.data(), spare.data(), 16};
  kv::raster::SeparateRow(many, 1, tables, out.view);
  for (int x = 0; x < 4; ++x) EXPECT_NE(out.buffers[0][x], 255);
  for (int x = 4; x < 12; ++x) EXPECT_EQ(out.buffers[0][x], 255) << x;  // the 8 spare bytes
}

TEST(SeparateRow, EightChannelTablesFillEveryRow) {
  auto tables = IndexTables(8);
  Rows out;
  out.Allocate(8, 2);
  std::uint8_t p[2] = {40, 40}, spare[2] = {};
  HostRow row{p, p, p, spare, 2};
  kv::raster::SeparateRow(row, 1, tables, out.view);
  // 40 / 4 is node 10 on each axis, and the sum is 30.
  for (int c = 3; c < 8; ++c) EXPECT_EQ(out.buffers[c][0], 30) << c;
}

}  // namespace
