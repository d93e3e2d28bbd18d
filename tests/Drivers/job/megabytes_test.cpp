/*
 * Checks that FormatMegabytes divides by 1048576 and prints two decimals, from zero through the
 * rounding edge near 0.005 up to 3221225472 bytes, which a signed 32-bit count cannot hold.
 */
#include "Drivers/job/megabytes.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Megabytes, TwoDecimalsOfBinaryMegabytes) {
  struct Case {
    std::uint64_t bytes;
    const char *text;
  } cases[] = {
      {0, "0.00 Mb"},       {1048576, "1.00 Mb"},
      {1572864, "1.50 Mb"}, {5242, "0.00 Mb"},  // 0.004999 rounds down
      {5243, "0.01 Mb"},                        // 0.005000 rounds up
      {16384, "0.02 Mb"},   {1048576ull * 1024 * 3, "3072.00 Mb"},
  };
  for (const Case &c : cases) EXPECT_EQ(FormatMegabytes(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace kv
