/*
 * Checks how four ink bytes become one screen colour and how one row of the ink planes is painted
 * into a picture, with rows and pictures that do not fit refused by a false return.
 */
#include "Drivers/dialogs/status/thumbnail_row.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::dialogs {
namespace {

// The bytes run from 255 for no ink to 0 for full ink, so the k = 100 in the case notes below is
// the byte 155.
TEST(ThumbnailRow, InksMixIntoScreenColours) {
  struct Case {
    std::uint8_t k, c, m, y;
    Rgb rgb;
  } cases[] = {
      {255, 255, 255, 255, {255, 255, 255}},  // no ink
      {255, 0, 255, 255, {0, 255, 255}},      // cyan
      {255, 255, 0, 0, {255, 0, 0}},          // magenta + yellow
      {0, 255, 255, 255, {0, 0, 0}},          // black covers everything
      {0, 0, 0, 0, {0, 0, 0}},
      // k = 100: 100 + round(155 * 100 / 255 = 60.8) - 100 = 61 (MulDiv rounds).
      {155, 100, 255, 0, {61, 155, 0}},
      // k = 127: 255 + 0 - 127.
      {128, 255, 255, 255, {128, 128, 128}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ThumbnailColour(c.k, c.c, c.m, c.y), c.rgb)
        << int{c.k} << " " << int{c.c} << " " << int{c.m} << " " << int{c.y};
}

TEST(ThumbnailRow, DrawsOneRowInsideThePicture) {
  std::vector<std::uint8_t> k(6, 255), c(6, 255), m(6, 255), y(6, 255);
  c[3] = 0;  // row 1, x 0 (width 3)
  ThumbnailView t;
  t.planes = {k, c, m, y};
  t.inks = 4;
  t.width = 3;
  t.height = 2;
  ui::Picture p = MakePicture(3, 2, {240, 240, 240});
  EXPECT_TRUE(DrawThumbnailRow(p, t, 1));
  EXPECT_EQ(PixelAt(p, 0, 1), (Rgb{0, 255, 255}));
  EXPECT_EQ(PixelAt(p, 1, 1), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(p, 0, 0), (Rgb{240, 240, 240}));  // other rows untouched
  // The height is 2, so row 2 is the first one past the end.
  for (int row : {-1, 2, 200}) EXPECT_FALSE(DrawThumbnailRow(p, t, row)) << row;
  ui::Picture empty;
  EXPECT_FALSE(DrawThumbnailRow(empty, t, 0));
}

}  // namespace
}  // namespace kv::dialogs
