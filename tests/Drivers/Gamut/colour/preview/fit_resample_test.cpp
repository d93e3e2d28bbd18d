/*
 * Checks the two steps that shrink a picture for preview: choosing a size within a limit, then
 * averaging source pixels into that size. Both are plain functions, so no engine state has to be
 * prepared. The expected values follow the integer rounding exactly, so a change in rounding fails
 * here even where the picture would look alike.
 */
#include "Drivers/Gamut/colour/preview/fit_resample.h"

#include <gtest/gtest.h>

namespace {

using namespace kv::gamut;

TEST(FitPreviewSize, ScalesOnlyWhatDoesNotFitAndNeverToZero) {
  struct Case {
    int w, h, fw, fh;
  } cases[] = {
      {200, 100, 200, 100},    // fits: unchanged
      {640, 480, 320, 240},    //
      {1500, 1000, 320, 213},  // 213.33
      {320, 320, 320, 320},    // exactly the limit
      {321, 10, 320, 10},      // 9.97 rounds to 10
      {1, 1000, 1, 320},       // 0.32 would round to 0
      {1000, 1, 320, 1},      {100000, 3, 320, 1},
  };
  for (const Case &c : cases) {
    const PictureSize s = FitPreviewSize(c.w, c.h, 320, 320);
    EXPECT_EQ(s.Width, c.fw) << c.w << "x" << c.h;
    EXPECT_EQ(s.Height, c.fh) << c.w << "x" << c.h;
  }
}

TEST(AreaAverageResample, WeighsEverySourcePixelByItsOverlap) {
  // One row 0, 90, 180 to two pixels: the middle pixel is split 86/85 in
  // 1/256 steps (its extent runs from 170/256 to 341/256).
  Bitmap24 src(3, 1);
  for (int x = 0; x < 3; ++x) src.Set(x, 0, {90 * x, 90 * x, 90 * x});
  const Bitmap24 out = AreaAverageResample(src, 2, 1);
  ASSERT_EQ(out.Width, 2);
  // The weights of each output pixel sum to 256 (170 + 86, then 85 + 171) and the 128 rounds to
  // nearest: 7868 / 256 gives 30, 38558 / 256 gives 150.
  EXPECT_EQ(out.Get(0, 0).r, (90 * 86 + 128) / 256);
  EXPECT_EQ(out.Get(1, 0).r, (90 * 85 + 180 * 171 + 128) / 256);
}

TEST(AreaAverageResample, BlocksAverageExactlyAndChannelsStayApart) {
  Bitmap24 src(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      src.Set(x, y, x < 2 ? Rgb8{200, 0, 10} : Rgb8{0, 100, (x + y) % 2 ? 40 : 0});
  const Bitmap24 out = AreaAverageResample(src, 2, 2);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(out.Get(0, y).r, 200);
    EXPECT_EQ(out.Get(0, y).g, 0);
    EXPECT_EQ(out.Get(0, y).b, 10);
    EXPECT_EQ(out.Get(1, y).r, 0);
    EXPECT_EQ(out.Get(1, y).g, 100);
    // Each right-hand block holds two 40s and two 0s in blue, hence 20.
    EXPECT_EQ(out.Get(1, y).b, 20);
  }
}

TEST(AreaAverageResample, AStripReducesToOnePixelOfItsMean) {
  Bitmap24 src(1, 1000);
  for (int y = 0; y < 1000; ++y) src.Set(0, y, {y < 500 ? 0 : 254, 0, 0});
  const Bitmap24 out = AreaAverageResample(src, 1, 320);
  // An output pixel covers 3.125 rows, so the first and the last lie wholly in one half of the
  // strip.
  EXPECT_EQ(out.Get(0, 0).r, 0);
  EXPECT_EQ(out.Get(0, 319).r, 254);
  EXPECT_TRUE(AreaAverageResample(src, 0, 5).Empty());
}

}  // namespace
