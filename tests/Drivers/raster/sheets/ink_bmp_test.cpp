// Saved patch files: 32-bit Windows bitmaps of ink-code pixels, read in
// either row order; every other kind of file is refused with a message.
#include "Drivers/raster/sheets/ink_bmp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <variant>

#include "support/test_support.h"

namespace kv::raster {
namespace {

TEST(InkBmp, RoundTripsInEitherRowOrder) {
  InkBitmap b(3, 2);
  b.Set(0, 0, {1, 2, 3, 4});
  b.Set(2, 1, {9, 8, 7, 6});
  std::vector<std::uint8_t> bytes = EncodeInkBmp(b);
  auto back = DecodeInkBmp(bytes);
  ASSERT_TRUE(std::holds_alternative<InkBitmap>(back));
  const auto &r = std::get<InkBitmap>(back);
  EXPECT_EQ(r.At(0, 0), (InkPixel{1, 2, 3, 4}));
  EXPECT_EQ(r.At(2, 1), (InkPixel{9, 8, 7, 6}));
  // Top-down (negative height) with the rows stored the other way round.
  std::vector<std::uint8_t> topDown = bytes;
  const std::int32_t h = -2;
  std::memcpy(topDown.data() + 22, &h, 4);
  std::copy(bytes.begin() + 54 + 12, bytes.end(), topDown.begin() + 54);
  std::copy(bytes.begin() + 54, bytes.begin() + 54 + 12, topDown.begin() + 54 + 12);
  auto flipped = DecodeInkBmp(topDown);
  ASSERT_TRUE(std::holds_alternative<InkBitmap>(flipped));
  EXPECT_EQ(std::get<InkBitmap>(flipped).At(2, 1), (InkPixel{9, 8, 7, 6}));
}

TEST(InkBmp, RefusesEveryOtherKindOfFileWithAMessage) {
  for (const char *name : {"rgb24.INK", "rle.INK", "short.INK", "huge.INK", "zero_width.INK",
                           "offset_past_end.INK", "not_a_bitmap.INK"}) {
    auto r = ReadInkBmp(kvtest::BadInput(std::string("ink/") + name));
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << name;
    EXPECT_FALSE(std::get<std::string>(r).empty()) << name;
  }
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadInkBmp("/no/such/file.INK")));
}

}  // namespace
}  // namespace kv::raster
