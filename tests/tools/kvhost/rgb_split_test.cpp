/*
 * Runs kvhost::SplitRgb in each vector form this processor supports and compares its planes with a
 * plain per-pixel reading of the input. Forms picks the forms, the parameterised suite repeats the
 * test for each, and the test body varies pixel size and row width.
 */
#include "tools/kvhost/rgb_split.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Relies on the enumerators being ordered from narrowest to widest. Forms above WidestSplitVectors
// are left out, since running them could stop the process with an illegal instruction.
std::vector<kvhost::SplitVectors> Forms() {
  std::vector<kvhost::SplitVectors> forms;
  for (auto f :
       {kvhost::SplitVectors::Plain, kvhost::SplitVectors::Avx2, kvhost::SplitVectors::Vbmi})
    if (f <= kvhost::WidestSplitVectors()) forms.push_back(f);
  return forms;
}

class SplitRgbForms : public testing::TestWithParam<kvhost::SplitVectors> {};

INSTANTIATE_TEST_SUITE_P(Processor, SplitRgbForms, testing::ValuesIn(Forms()),
                         [](const testing::TestParamInfo<kvhost::SplitVectors> &i) {
                           // The names become part of the test names, so they must be distinct and
                           // free of punctuation.
                           return std::string(i.param == kvhost::SplitVectors::Plain  ? "Plain"
                                              : i.param == kvhost::SplitVectors::Avx2 ? "Avx2"
                                                                                      : "Vbmi");
                         });

// Every width around the vectors' sizes, three- and four-byte pixels: blue,
// green and red land in planes 0, 1 and 2, and nothing is written past the
// row's width.
TEST_P(SplitRgbForms, EachSampleToItsPlane) {
  // The fixed seed repeats the same pixels on each run, so a failure can be reproduced.
  std::mt19937 g(7);
  for (std::size_t step : {3u, 4u}) {
    for (std::uint32_t width : {0u, 1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u, 65u, 100u, 127u,
                                128u, 129u, 255u, 7560u}) {
      std::vector<std::uint8_t> pixels(width * step + 1);
      for (auto &v : pixels) v = static_cast<std::uint8_t>(g());
      // Each plane gets 64 guard bytes after the row, the size of one 512-bit vector. A store that
      // runs over the end changes them.
      std::vector<std::uint8_t> p0(width + 64, 0xa5), p1(width + 64, 0xa5), p2(width + 64, 0xa5);
      kvhost::SplitRgb(pixels.data(), step, width, p0.data(), p1.data(), p2.data(), GetParam());
      for (std::uint32_t x = 0; x < width; ++x) {
        // Samples lie in memory as red, green, blue, so blue is at offset 2. With four-byte
        // pixels, x = 1 takes blue from byte 6, and byte 7 belongs to no plane.
        ASSERT_EQ(p0[x], pixels[x * step + 2]) << "width " << width << " x " << x;
        ASSERT_EQ(p1[x], pixels[x * step + 1]) << "width " << width << " x " << x;
        ASSERT_EQ(p2[x], pixels[x * step]) << "width " << width << " x " << x;
      }
      for (std::uint32_t x = width; x < width + 64; ++x) {
        ASSERT_EQ(p0[x], 0xa5) << "width " << width;
        ASSERT_EQ(p1[x], 0xa5) << "width " << width;
        ASSERT_EQ(p2[x], 0xa5) << "width " << width;
      }
    }
  }
}

}  // namespace
