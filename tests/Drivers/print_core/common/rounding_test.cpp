/*
 * Checks rounding of ties to the even neighbour, saturating conversion to 32 bits, and text fields
 * whose first byte holds the length.
 */
#include "Drivers/print_core/common/rounding.h"

#include <gtest/gtest.h>

#include "Drivers/print_core/common/short_string.h"

namespace {

TEST(Rounding, TiesGoToEven) {
  struct Case {
    double in, out;
  } cases[] = {{0.5, 0.0},   {1.5, 2.0},     {2.5, 2.0},    {-0.5, -0.0},
               {-1.5, -2.0}, {210.6, 211.0}, {2.4999, 2.0}, {1e15 + 0.5, 1e15}};
  for (const auto &c : cases) EXPECT_EQ(kv::RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Rounding, Int32Saturates) {
  EXPECT_EQ(kv::RoundToInt32(1e12), INT32_MAX);
  EXPECT_EQ(kv::RoundToInt32(-1e12), INT32_MIN);
  EXPECT_EQ(kv::RoundToInt32(std::nan("")), 0);
}

TEST(ShortString, DamagedLengthIsClampedAndTailKept) {
  // Six bytes hold the length and at most five characters, so the stated 200 is read as 5, and ten
  // characters are cut to "01234".
  std::uint8_t field[6] = {200, 'a', 'b', 'c', 'd', 'e'};
  EXPECT_EQ(kv::GetShortString(field), "abcde");
  kv::SetShortString(field, "xy");
  EXPECT_EQ(field[0], 2);
  EXPECT_EQ(field[3], 'c');  // bytes after the text are not cleared
  kv::SetShortString(field, "0123456789");
  EXPECT_EQ(kv::GetShortString(field), "01234");
}

}  // namespace
