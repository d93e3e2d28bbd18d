/*
 * Fixes how runs are chosen when a row is compressed, and checks the decoder against the encoder
 * and against damaged data. A control byte below 128 announces that many plus one literal bytes;
 * one above 128 announces a single byte to repeat 257 minus that value times, so 0xFD means four.
 * The value 128 counts as damage. The encoder fills a buffer sized with PackBitsBound and returns
 * the length used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/device/engine_error.h"

namespace kv::device {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const Bytes &in) {
  Bytes out(PackBitsBound(in.size()));
  out.resize(PackBitsEncode(in, out));
  return out;
}

Bytes Repeat(std::size_t n, std::uint8_t b) {
  return Bytes(n, b);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes r;
  for (const auto &p : parts) r.insert(r.end(), p.begin(), p.end());
  return r;
}

// Literal run of the bytes 0, 1, 2, ... (no two neighbours equal).
Bytes Counting(std::size_t n) {
  // Neighbours differ by 7 modulo 256, so nothing in the result can be taken for a run.
  Bytes r(n);
  for (std::size_t i = 0; i < n; ++i) r[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return r;
}

struct Case {
  const char *name;
  Bytes in;
  Bytes expected;
};

// The exact run choices the device stream relies on.
TEST(PackBitsTest, MakesTheDevicesRunChoices) {
  Bytes lit128 = Counting(128);
  Bytes lit129 = Counting(129);
  // Three equal bytes are not treated alike: 3, 3, 3 inside the input becomes 0xFE 3, while three
  // 0xFF that make up the whole input stay literal.
  const std::vector<Case> cases = {
      {"two empty bytes", {0, 0}, {0x01, 0x00, 0x00}},
      {"four inked bytes repeat", Repeat(4, 0xFF), {0xFD, 0xFF}},
      {"three equal bytes at the end stay literal", Repeat(3, 0xFF), {0x02, 0xFF, 0xFF, 0xFF}},
      {"single byte", {0x42}, {0x00, 0x42}},
      {"pair before a literal tail is literal", {5, 5, 7}, {0x02, 5, 5, 7}},
      {"literal then a run takes the last literal byte",
       {1, 2, 2, 2, 2, 3},
       {0x00, 1, 0xFD, 2, 0x00, 3}},
      {"run of two is only started with a third equal byte",
       {1, 2, 2, 3, 3, 3, 4},
       {0x02, 1, 2, 2, 0xFE, 3, 0x00, 4}},
      {"run ends when a different byte comes", {9, 9, 9, 9, 1, 2}, {0xFD, 9, 0x01, 1, 2}},
      {"run capped at 128; the rest too short to repeat",
       Concat({Repeat(130, 6), {1}}),
       {0x81, 6, 0x02, 6, 6, 1}},
      {"literal capped at 128", lit129,
       Concat({{0x7F}, Bytes(lit129.begin(), lit129.begin() + 128), {0x00, lit129[128]}})},
      {"full literal then a run", Concat({lit128, Repeat(5, 0xAA)}),
       Concat({{0x7F}, lit128, {0xFC, 0xAA}})},
      {"run right after a full run start",
       Concat({Repeat(128, 3), Repeat(4, 3)}),
       {0x81, 3, 0xFD, 3}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Encode(c.in), c.expected) << c.name;
  }
}

TEST(PackBitsTest, NeverWritesControlByte128AndStaysWithinTheBound) {
  std::mt19937 gen(7);
  for (int t = 0; t < 300; ++t) {
    // Sizes go from 1 to 700. In every fourth row just the byte 0 occurs, so long rows also meet
    // the split at 128.
    std::size_t n = 1 + gen() % 700;
    Bytes in(n);
    // Few symbols so that runs of every length occur.
    for (auto &b : in) b = static_cast<std::uint8_t>(gen() % (1 + t % 4));
    Bytes out = Encode(in);
    EXPECT_LE(out.size(), PackBitsBound(n));
    std::string decoded;
    std::size_t errorAt = 0;
    ASSERT_TRUE(PackBitsDecode(out, n, decoded, errorAt)) << "at " << errorAt;
    EXPECT_EQ(decoded, std::string(in.begin(), in.end()));
    for (std::size_t i = 0; i < out.size();) {
      ASSERT_NE(out[i], 128);
      // Steps from control byte to control byte: a literal of 0x02 takes four bytes with its
      // control byte, a repeat takes two.
      i += out[i] < 128 ? out[i] + 2u : 2u;
    }
  }
}

TEST(PackBitsTest, RefusesAnOutputBufferThatIsTooSmall) {
  Bytes in = Counting(10);
  Bytes out(10);
  // Ten bytes without a run need eleven, one more than the buffer has.
  EXPECT_THROW(PackBitsEncode(in, out), EngineError);
}

TEST(PackBitsTest, DecoderReportsWhereTheDataIsDamaged) {
  struct Bad {
    const char *name;
    Bytes in;
    std::size_t maxOut;
    std::size_t errorAt;
  };
  const std::vector<Bad> cases = {
      {"literal past the end", {0x00, 1, 0x03, 1, 2}, 100, 2},
      {"repeat without its byte", {0x01, 1, 2, 0xFE}, 100, 3},
      {"control byte 128", {0x00, 1, 0x80, 0x00, 2}, 100, 2},
      {"output beyond the limit", {0x00, 1, 0x81, 0}, 100, 2},
  };
  for (const auto &c : cases) {
    std::string out;
    // None of the cases expects 999, so the decoder must set the position itself. It is the offset
    // of the damaged run's control byte.
    std::size_t errorAt = 999;
    EXPECT_FALSE(PackBitsDecode(c.in, c.maxOut, out, errorAt)) << c.name;
    EXPECT_EQ(errorAt, c.errorAt) << c.name;
  }
}

}  // namespace
}  // namespace kv::device
