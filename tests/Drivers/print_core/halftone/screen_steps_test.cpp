/*
 * Checks that a screen angle becomes cosine and sine steps in 16.16 fixed point, where 65536 is
 * 1.0.
 */
#include "Drivers/print_core/halftone/screen_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ScreenSteps, AnglesAreClampedAndRounded) {
  // Angles are limited to 0 to 90 and NaN acts as 0. For 30 degrees the cosine 0.8660 * 65536 =
  // 56755.8 rounds to 56756.
  struct Case {
    double degrees;
    int cosine, sine;
  } cases[] = {
      {-10.0, 65536, 0},
      {0.0, 65536, 0},
      {45.0, 46341, 46341},
      {30.0, 56756, 32768},
      {90.0, 0, 65536},
      {120.0, 0, 65536},
      {std::numeric_limits<double>::quiet_NaN(), 65536, 0},
      {std::numeric_limits<double>::infinity(), 0, 65536},
      {-std::numeric_limits<double>::infinity(), 65536, 0},
  };
  for (const auto &c : cases) {
    const auto s = kv::ScreenStepsForAngle(c.degrees);
    EXPECT_EQ(s.CosineStep, c.cosine) << c.degrees;
    EXPECT_EQ(s.SineStep, c.sine) << c.degrees;
  }
}

}  // namespace
