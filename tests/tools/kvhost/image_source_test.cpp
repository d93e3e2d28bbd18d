/*
 * Writes one-row binary PPM files and reads them back through kvhost::OpenImage, to pin how
 * samples of different maxvals become bytes. ReadPpmRow does the round trip and puts the planes
 * back into red, green, blue order, so the test's table can list samples and expected bytes side
 * by side.
 */
#include "tools/kvhost/image_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// Reads the one row of a PPM as the host hands it over: blue, green, red.
std::vector<std::uint8_t> ReadPpmRow(const kvtest::TempDir &dir, unsigned maxval,
                                     const std::vector<unsigned> &samples) {
  std::string bytes =
      "P6\n" + std::to_string(samples.size() / 3) + " 1\n" + std::to_string(maxval) + "\n";
  for (unsigned s : samples) {
    // A maxval above 255 means two bytes per sample, high byte first: 257 is written as 1, 1.
    if (maxval > 255) bytes += static_cast<char>(s >> 8);
    bytes += static_cast<char>(s & 0xFF);
  }
  kvtest::WriteFile(dir / "row.ppm", bytes);
  auto image = kvhost::OpenImage((dir / "row.ppm").string());
  const std::size_t w = image->width();
  // Plane 3 starts at 9, so the check for 0 below fails unless ReadRow clears it.
  std::vector<std::uint8_t> p0(w), p1(w), p2(w), p3(w, 9);
  image->ReadRow(p0, p1, p2, p3);
  std::vector<std::uint8_t> rgb;
  for (std::size_t x = 0; x < w; ++x) {
    rgb.insert(rgb.end(), {p2[x], p1[x], p0[x]});
    EXPECT_EQ(p3[x], 0);
  }
  return rgb;
}

TEST(PpmSource, SamplesScaleToBytesRoundingToNearest) {
  kvtest::TempDir dir;
  struct Case {
    unsigned maxval;
    std::vector<unsigned> samples;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {255, {0, 1, 254, 255, 128, 7}, {0, 1, 254, 255, 128, 7}},
      {1, {0, 1, 1}, {0, 255, 255}},
      // 1000: 1 is 0.255 (0), 2 is 0.51 (1), 500 is 127.5 (128).
      {1000, {1, 2, 500, 1000, 0, 998}, {0, 1, 128, 255, 0, 254}},
      // Two bytes per sample: 257 is exactly 1, 32768 is 127.50 (128).
      {65535, {257, 32768, 65535, 0, 128, 129}, {1, 128, 255, 0, 0, 1}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(ReadPpmRow(dir, c.maxval, c.samples), c.bytes) << "maxval " << c.maxval;
  }
}

}  // namespace
