/*
 * Checks how a row of dot levels, one byte per dot, is packed into one or two bits per dot and
 * unpacked again. Packing works in place and returns the byte count, dropping empty dots at the
 * end of the row but keeping at least nine, or the whole row if it is narrower. Unpacking has to
 * supply the dropped dots as zeros.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs a copy of levels (with the engine's 8 bytes of slack) and returns the
// packed bytes.
Bytes Pack(Bytes levels, int bits) {
  // Taken before the resize, so the slack is not counted as dots.
  const auto width = static_cast<std::int32_t>(levels.size());
  levels.resize(levels.size() + 8, 0);
  const std::size_t n = PackRow(levels.data(), width, bits);
  return Bytes(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(RowPackingTest, TrimsAndPacksLikeTheDevicesExamples) {
  struct Case {
    const char *name;
    Bytes levels;
    int bits;
    Bytes packed;
  };
  Bytes lastDot8(100, 0);
  lastDot8[8] = 1;
  Bytes twoBit(13, 0);
  twoBit[0] = 3;
  twoBit[1] = 2;
  twoBit[2] = 1;
  twoBit[12] = 3;
  Bytes twoBitEmpty(40, 0);
  // The first dot takes the highest bits. Levels 3, 2, 1, 0 give 11 10 01 00, or 0xE4, and dot 12
  // opens the fourth byte as 0xC0. Nine kept dots need two bytes at one bit and three at two bits.
  const std::vector<Case> cases = {
      {"empty one-bit row keeps 9 dots", Bytes(5000, 0), 1, {0x00, 0x00}},
      {"32 inked dots", Bytes(32, 1), 1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"24 inked dots", Bytes(24, 1), 1, {0xFF, 0xFF, 0xFF}},
      {"last inked dot is dot 8", lastDot8, 1, {0x00, 0x80}},
      {"narrower than 9 dots", Bytes{1, 0, 1}, 1, {0xA0}},
      {"two bits per dot", twoBit, 2, {0xE4, 0x00, 0x00, 0xC0}},
      {"empty two-bit row keeps 9 dots", twoBitEmpty, 2, {0x00, 0x00, 0x00}},
  };
  for (const auto &c : cases) EXPECT_EQ(Pack(c.levels, c.bits), c.packed) << c.name;
}

TEST(RowPackingTest, ReadsNoDotBeyondTheRowAndMasksLevels) {
  // The slack after the row holds junk: it must not reach the last byte.
  Bytes buffer(10 + 8, 1);
  // Dots 8 and 9 are 0 and 1, so the second byte is 0x40. Slack leaking in would make it 0x7F.
  std::fill(buffer.begin(), buffer.begin() + 10, 0);
  buffer[9] = 1;
  const std::size_t n = PackRow(buffer.data(), 10, 1);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n)),
            (Bytes{0x00, 0x40}));
  // Only the dot's own bits count: level 2 at one bit per dot is no dot.
  Bytes wide(16, 0);
  wide[0] = 2;
  // 5 has its lowest bit set, so dot 15 does count and fills the last bit of the second byte.
  wide[15] = 5;
  EXPECT_EQ(Pack(wide, 1), (Bytes{0x00, 0x01}));
}

TEST(RowPackingTest, UnpackRestoresTheKeptDots) {
  std::mt19937 gen(3);
  for (int bits : {1, 2}) {
    for (int t = 0; t < 100; ++t) {
      const std::size_t width = 1 + gen() % 300;
      Bytes levels(width);
      const unsigned top = bits == 2 ? 4 : 2;
      for (auto &v : levels) v = static_cast<std::uint8_t>(gen() % top);
      // Every third row gets an empty second half, so that trimming really happens.
      if (t % 3 == 0)
        std::fill(levels.begin() + static_cast<std::ptrdiff_t>(width / 2), levels.end(), 0);
      Bytes packed = Pack(levels, bits);
      // The filler shows any dot that UnpackRow fails to write, trimmed ones included.
      Bytes back(width, 0xEE);
      UnpackRow(packed, bits, width, back.data());
      EXPECT_EQ(back, levels) << "bits " << bits << " width " << width;
    }
  }
}

}  // namespace
}  // namespace kv::device
