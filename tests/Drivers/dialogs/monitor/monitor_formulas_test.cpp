/*
 * Tests the conversions between monitor values and whole slider positions, and between numbers and
 * the text of a field. The tables lean on the ends of each range, where zero, negative, huge or
 * NaN input must still give a position on the slider.
 */
#include "Drivers/dialogs/monitor/monitor_formulas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kv::dialogs;

// The levels fit 255 * 0.5^(1/gamma), rounded and held to 1..254: gamma 2.2 gives 186.1, so 186,
// and gamma 1 gives 127.5, so 128.
TEST(MonitorFormulas, GammaMatchingBothWays) {
  EXPECT_EQ(GammaSliderPosition(2.2), 186);
  EXPECT_NEAR(GammaFromSlider(128), 1.00577, 2e-4);  // about 1.0057: half light looks like 128
  EXPECT_EQ(GammaFromSlider(128), 1.00568);          // to five decimals
  struct Case {
    double gamma;
    int level;
  } cases[] = {{1.0, 128}, {1.8, 174}, {2.4, 191}, {100, 253}, {0.05, 1}, {0, 254}, {NAN, 254}};
  for (const Case &c : cases) EXPECT_EQ(GammaSliderPosition(c.gamma), c.level) << c.gamma;
  EXPECT_EQ(GammaFromSlider(0), GammaFromSlider(1)) << "levels below the slider are its end";
  EXPECT_EQ(GammaFromSlider(255), GammaFromSlider(254)) << "never ln 1 = 0";
  EXPECT_GT(GammaFromSlider(254), 0);
}

// The position is 10 times the natural logarithm, rounded and held to 1..99: ln 80 is 4.38, which
// gives 44.
TEST(MonitorFormulas, BrightnessIsLogarithmicAndStaysBelowTheTop) {
  struct Case {
    double fb;
    int position;
  } cases[] = {{80, 44}, {1, 1}, {0.5, 1}, {22026.5, 99}, {1e9, 99}, {-3, 1}, {NAN, 1}};
  for (const Case &c : cases) EXPECT_EQ(BrightnessPosition(c.fb), c.position) << c.fb;
  EXPECT_NEAR(BrightnessFromPosition(44), 81.45, 0.01);
  // Rounding costs accuracy: 160 becomes 51, and e^5.1 is about 164, hence the wide tolerance.
  EXPECT_NEAR(BrightnessFromPosition(BrightnessPosition(160)), 160, 10);
}

TEST(MonitorFormulas, FlareInThousandthsAndButtonsKeepTheirMargins) {
  EXPECT_EQ(FlarePosition(0.01), 10);
  EXPECT_EQ(FlarePosition(0.2), 50);
  EXPECT_EQ(FlarePosition(-1), 0);
  EXPECT_DOUBLE_EQ(FlareFromPosition(25), 0.025);
  // Results stay between 2 and maximum - 3: 96 + 2 would be 98 and stops at 97, and 3 - 2 would be
  // 1 and stops at 2.
  struct Case {
    int position, delta, maximum, result;
  } cases[] = {{44, 2, 100, 46}, {3, -2, 100, 2}, {96, 2, 100, 97}, {99, 2, 100, 97},
               {10, -2, 50, 8},  {47, 2, 50, 47}, {1, -2, 50, 2}};
  for (const Case &c : cases)
    EXPECT_EQ(NudgePosition(c.position, c.delta, c.maximum), c.result) << c.position << c.delta;
}

TEST(MonitorFormulas, FieldsShowFiveDecimalsAndNonNumbersAreZero) {
  EXPECT_EQ(FormatField(2.2), "2.20000");
  EXPECT_EQ(FormatField(0.4124), "0.41240");
  EXPECT_EQ(ParseField("1.5"), 1.5);
  EXPECT_EQ(ParseField("abc"), 0);
  EXPECT_EQ(ParseField(""), 0);
  EXPECT_EQ(ParseField("inf"), 0);
}

}  // namespace
