/*
 * Checks the picture encoder and decoder against each other, then the decoder alone on a
 * hand-built 32-bit file and on damaged input. A picture that can't be decoded must give an empty
 * result.
 */
#include "Drivers/Gamut/colour/preview/bmp_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace {

using namespace kv::gamut;

TEST(Bmp, RoundTripsOddWidthsThroughPaddedRows) {
  // Rows are padded to a multiple of four bytes: width 1 takes 3 bytes stored as 4, width 5 takes
  // 15 stored as 16, width 150 takes 450 stored as 452.
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {5, 7}, {150, 150}}) {
    Bitmap24 pic(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pic.Set(x, y, {x * 7 % 256, y * 13 % 256, (x ^ y) % 256});
    const auto bytes = EncodeBmp(pic);
    EXPECT_EQ(bytes.size(), 54u + (w * 3 + 3) / 4 * 4 * h);
    const auto back = DecodeBmp(bytes);
    ASSERT_TRUE(back) << w << "x" << h;
    EXPECT_EQ(back->Width, w);
    EXPECT_EQ(back->Bgr, pic.Bgr);
  }
}

TEST(Bmp, ReadsTopDownAnd32BitFiles) {
  // 2 x 2, 32 bits, top-down (height -2): rows as stored.
  std::vector<std::uint8_t> b(54 + 16, 0);
  b[0] = 'B';
  b[1] = 'M';
  b[10] = 54;
  b[14] = 40;
  b[18] = 2;
  b[22] = 0xFE;
  b[23] = b[24] = b[25] = 0xFF;
  b[26] = 1;
  b[28] = 32;
  for (int i = 0; i < 16; ++i) b[54 + i] = static_cast<std::uint8_t>(i);
  const auto pic = DecodeBmp(b);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->Height, 2);
  // Each pixel is stored as blue, green, red and an unused byte, so bytes 0, 1, 2 read as red 2,
  // green 1, blue 0.
  EXPECT_EQ(pic->Get(0, 0), (Rgb8{2, 1, 0}));
  EXPECT_EQ(pic->Get(1, 1), (Rgb8{14, 13, 12}));
}

TEST(Bmp, RefusesWhatItCannotShow) {
  const auto good = EncodeBmp(Bitmap24(4, 4));
  // Copies the good file and changes one byte, so each refusal has a single cause.
  auto with = [&](std::size_t at, std::uint8_t v) {
    auto b = good;
    b[at] = v;
    return b;
  };
  auto truncated = good;
  // One missing byte is enough, as the last row is then incomplete.
  truncated.resize(good.size() - 1);
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      truncated,
      with(0, 'X'),    // no signature
      with(28, 8),     // palette picture
      with(30, 1),     // run-length compressed
      with(19, 0x7F),  // 32,516 pixels wide
      with(22, 0),     // no rows
      with(10, 0xFF),  // pixels past the end
  };
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(DecodeBmp(bad[i])) << i;
}

TEST(Bmp, RefusesEveryDamagedFileOfTheBadInputs) {
  int seen = 0;
  for (const auto &e : std::filesystem::directory_iterator(kvtest::BadInput("bmp"))) {
    // Other files in the folder are passed over and not counted.
    if (e.path().extension() != ".PrvBMP") continue;
    ++seen;
    EXPECT_FALSE(ReadBmpFile(e.path())) << e.path().filename();
  }
  // Without this check a folder with no matching picture would let the test pass without trying
  // anything.
  EXPECT_GT(seen, 0) << "the folder of damaged pictures is missing";
}

}  // namespace
