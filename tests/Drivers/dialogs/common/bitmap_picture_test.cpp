// The engine's blue-green-red pictures and the windows' red-green-blue ones
// turn into each other without loss, and a picture whose bytes do not fill
// its size is never read past its end.
#include "Drivers/dialogs/common/bitmap_picture.h"

#include <gtest/gtest.h>

namespace kv::dialogs {
namespace {

TEST(BitmapPicture, RoundTripsAndSwapsRedAndBlue) {
  gamut::Bitmap24 b(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) b.Set(x, y, {x * 80, y * 100, 7 + x + y});
  const ui::Picture p = ToPicture(b);
  ASSERT_EQ(p.width, 3);
  ASSERT_EQ(p.height, 2);
  // Pixel (2, 1): red 160, green 100, blue 10.
  const std::size_t at = (1 * 3 + 2) * 3;
  EXPECT_EQ(p.rgb[at], 160);
  EXPECT_EQ(p.rgb[at + 1], 100);
  EXPECT_EQ(p.rgb[at + 2], 10);
  const gamut::Bitmap24 back = ToBitmap(p);
  EXPECT_EQ(back.Width, 3);
  EXPECT_EQ(back.Height, 2);
  EXPECT_EQ(back.Bgr, b.Bgr);
}

TEST(BitmapPicture, ShortOrEmptyPicturesGiveEmptyOnes) {
  gamut::Bitmap24 shortBitmap(4, 4);
  shortBitmap.Bgr.resize(10);
  EXPECT_TRUE(ToPicture(shortBitmap).Empty());
  EXPECT_TRUE(ToPicture(gamut::Bitmap24()).Empty());
  EXPECT_TRUE(ToBitmap(ui::Picture{2, 2, {1, 2, 3}}).Empty());
  EXPECT_TRUE(ToBitmap(ui::Picture{}).Empty());
}

}  // namespace
}  // namespace kv::dialogs
