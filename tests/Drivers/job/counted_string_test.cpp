/*
 * Checks that CountedStringArg reads a host string in place and holds one reference to it from its
 * constructor to its destructor.
 */
#include "Drivers/job/counted_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kv {
namespace {

// A host string: reference count, length, the characters, a terminator.
struct HostString {
  // A length of -2 stands for the text's real size; other values plant a length that disagrees
  // with the characters.
  explicit HostString(std::string_view text, std::int32_t refs = 1, std::int32_t length = -2) {
    std::int32_t len = length == -2 ? static_cast<std::int32_t>(text.size()) : length;
    bytes.resize(9 + text.size() + 1);  // odd start: the words are unaligned
    // One pad byte, four of count and four of length put the characters at offset 9; resize has
    // already zeroed the terminator.
    std::memcpy(bytes.data() + 1, &refs, 4);
    std::memcpy(bytes.data() + 5, &len, 4);
    std::memcpy(bytes.data() + 9, text.data(), text.size());
  }
  const char *text() const { return bytes.data() + 9; }
  std::int32_t refs() const {
    std::int32_t r;
    std::memcpy(&r, bytes.data() + 1, 4);
    return r;
  }
  std::vector<char> bytes;
};

TEST(CountedStringArg, ReadsTheTextAndHoldsAReferenceForItsLife) {
  HostString s("/tmp/job one.prn", 3);
  {
    CountedStringArg arg(s.text(), 100);
    ASSERT_TRUE(arg.Valid());
    EXPECT_EQ(arg.Text(), "/tmp/job one.prn");
    EXPECT_EQ(s.refs(), 4);
  }
  EXPECT_EQ(s.refs(), 3);
}

TEST(CountedStringArg, ConstantStringsAreNotCounted) {
  // A count of -1 marks a constant, which has to stay untouched on the way in and on the way out.
  HostString s("abc", -1);
  {
    CountedStringArg arg(s.text(), 100);
    EXPECT_EQ(arg.Text(), "abc");
    EXPECT_EQ(s.refs(), -1);
  }
  EXPECT_EQ(s.refs(), -1);
}

TEST(CountedStringArg, NullIsEmpty) {
  CountedStringArg arg(nullptr, 100);
  EXPECT_TRUE(arg.Valid());
  EXPECT_EQ(arg.Text(), "");
}

TEST(CountedStringArg, LengthsOutsideTheLimitAreRefusedButStillCounted) {
  // 101 is the first length above the limit of 100.
  for (std::int32_t length : {-5, 101, 0x7FFFFFFF}) {
    HostString s("short", 1, length);
    {
      CountedStringArg arg(s.text(), 100);
      EXPECT_FALSE(arg.Valid()) << length;
      EXPECT_EQ(arg.Text(), "");
      EXPECT_EQ(s.refs(), 2);
    }
    EXPECT_EQ(s.refs(), 1) << length;
  }
}

}  // namespace
}  // namespace kv
