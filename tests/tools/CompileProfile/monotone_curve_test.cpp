#include "tools/CompileProfile/model/monotone_curve.h"

#include <gtest/gtest.h>

namespace kv::compiler {
namespace {

TEST(MonotoneCurve, PassesThroughItsPointsWithoutOvershoot) {
  // A steep start and a flat end, as dot gain looks: a plain cubic spline
  // would overshoot 1 before the last point.
  MonotoneCurve c;
  ASSERT_TRUE(c.Fit({{0.0, 0.0}, {0.1, 0.3}, {0.5, 0.95}, {0.75, 1.0}, {1.0, 1.0}}));
  for (auto [x, y] : c.Points()) EXPECT_DOUBLE_EQ(c(x), y);
  double previous = -1.0;
  for (int i = 0; i <= 1000; ++i) {
    double v = c(i / 1000.0);
    EXPECT_GE(v, previous);
    EXPECT_LE(v, 1.0);
    previous = v;
  }
  EXPECT_DOUBLE_EQ(c(-0.5), 0.0);
  EXPECT_DOUBLE_EQ(c(2.0), 1.0);
}

TEST(MonotoneCurve, SlopeMatchesTheCurveAndIsKeptAtTheEnds) {
  MonotoneCurve c;
  ASSERT_TRUE(c.Fit({{0.0, 0.0}, {0.25, 0.34}, {0.5, 0.61}, {0.75, 0.83}, {1.0, 1.0}}));
  for (double x : {0.05, 0.3, 0.6, 0.9}) {
    double h = 1e-6;
    EXPECT_NEAR(c.Slope(x), (c(x + h) - c(x - h)) / (2 * h), 1e-5) << x;
  }
  // No ink must still show which way ink moves the colour.
  EXPECT_GT(c.Slope(0.0), 1.0);
  EXPECT_GT(c.Slope(1.0), 0.0);
  EXPECT_EQ(c.Slope(1.5), 0.0);
}

TEST(MonotoneCurve, RefusesPointsThatAreNotACurve) {
  MonotoneCurve c;
  EXPECT_FALSE(c.Fit({{0.0, 0.0}}));
  EXPECT_FALSE(c.Fit({{0.0, 0.0}, {0.5, 0.6}, {0.5, 0.7}, {1.0, 1.0}}));  // x repeated
  EXPECT_FALSE(c.Fit({{0.0, 0.0}, {0.5, 0.6}, {0.7, 0.5}, {1.0, 1.0}}));  // falling
  EXPECT_DOUBLE_EQ(c(0.3), 0.3);                                          // still the identity
}

}  // namespace
}  // namespace kv::compiler
