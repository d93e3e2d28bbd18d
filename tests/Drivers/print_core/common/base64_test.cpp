/*
 * Pins down the Base64 functions with fixed text pairs, round trips and malformed input. Decoding
 * comes in two forms: one returns an optional that is empty for bad text, the other appends to the
 * caller's vector and returns a bool. The last two tests use the appending form, because joining
 * the lines of a split value depends on each call adding to what is already there.
 */
#include "Drivers/print_core/common/base64.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

struct KnownCase {
  const char *plain;
  const char *encoded;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const KnownCase cases[] = {{"", ""},
                             {"f", "Zg=="},
                             {"fo", "Zm8="},
                             {"foo", "Zm9v"},
                             {"foob", "Zm9vYg=="},
                             {"fooba", "Zm9vYmE="},
                             {"foobar", "Zm9vYmFy"}};
  for (const KnownCase &c : cases) {
    EXPECT_EQ(kv::Base64Encode(Bytes(c.plain)), c.encoded) << c.plain;
    auto decoded = kv::Base64Decode(c.encoded);
    ASSERT_TRUE(decoded.has_value()) << c.encoded;
    EXPECT_EQ(*decoded, Bytes(c.plain)) << c.encoded;
  }
}

TEST(Base64, UsesPlusAndSlashAndRoundTripsEveryByte) {
  // The 24 bits split into the six-bit values 62, 63, 62 and 63, the two places in the alphabet
  // where Base64 variants differ.
  EXPECT_EQ(kv::Base64Encode(std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
  std::vector<std::uint8_t> all(256);
  std::iota(all.begin(), all.end(), 0);
  // Lengths 1 and 256 leave one byte over after whole groups of three, 2 and 254 leave two, and 3
  // and 255 leave none, so both paddings are met on short and long input.
  for (std::size_t len : {0u, 1u, 2u, 3u, 254u, 255u, 256u}) {
    std::vector<std::uint8_t> part(all.begin(), all.begin() + len);
    auto back = kv::Base64Decode(kv::Base64Encode(part));
    ASSERT_TRUE(back.has_value()) << len;
    EXPECT_EQ(*back, part) << len;
  }
}

TEST(Base64, RejectsMalformedText) {
  const char *bad[] = {
      "Zg=",       // length not a multiple of four
      "Zm9",       // same, without padding
      "Zm9v\r\n",  // line break inside the value
      "Zm 9v",     // white space
      "Zm9*",      // character outside the alphabet
      "Zm9-",      // URL-safe alphabet is not ours
      "Zg==Zg==",  // padding before the end
      "=Zg=",      // padding first
      "Z===",      // three padding characters
      "Zh==",      // bits under the padding not zero
      "Zm9=",      // same with one padding character
  };
  for (const char *text : bad) EXPECT_FALSE(kv::Base64Decode(text).has_value()) << text;
}

TEST(Base64, FailedAppendLeavesTheOutputAsItWas) {
  std::vector<std::uint8_t> out = {1, 2, 3};
  // The first eight characters are valid, so a decoder that wrote straight into out would already
  // have added "foobar" when it met the bad group.
  EXPECT_FALSE(kv::Base64DecodeAppend("Zm9vYmFy!!!!", out));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(kv::Base64DecodeAppend("Zm8=", out));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 'f', 'o'}));
}

TEST(Base64, SplitsIntoCompleteLinesOfWholeGroups) {
  std::vector<std::uint8_t> data(5312);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  auto lines = kv::Base64EncodeLines(data, 45);
  ASSERT_EQ(lines.size(), 119u);
  for (std::size_t n = 0; n + 1 < lines.size(); ++n) EXPECT_EQ(lines[n].size(), 60u);
  EXPECT_EQ(lines.back(), kv::Base64Encode(std::vector<std::uint8_t>(data.end() - 2, data.end())));
  std::vector<std::uint8_t> back;
  for (const auto &l : lines) ASSERT_TRUE(kv::Base64DecodeAppend(l, back));
  EXPECT_EQ(back, data);
}

}  // namespace
