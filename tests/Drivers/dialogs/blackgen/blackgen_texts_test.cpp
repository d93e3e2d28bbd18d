/*
 * Checks the texts of the black generation dialog: the ink limit as a percentage and back, the
 * one-line settings hint and the status line for a graph position.
 */
#include "Drivers/dialogs/blackgen/blackgen_texts.h"

#include <gtest/gtest.h>

namespace kv::dialogs {
namespace {

TEST(BlackGenTexts, MaxInkAndPercentConvertBothWays) {
  struct Case {
    std::int32_t maxInk;
    const char *percent;
    std::int32_t back;
  };
  // 900 x 100 / 255 is 352.94, shown as 352.9. Reading that back gives 899.9, rounded to 900, so
  // the lost decimals do no harm.
  for (const Case &c : {Case{1020, "400.0", 1020}, Case{900, "352.9", 900}, Case{255, "100.0", 255},
                        Case{765, "300.0", 765}}) {
    EXPECT_EQ(MaxInkPercentText(c.maxInk), c.percent) << c.maxInk;
    EXPECT_EQ(MaxInkFromPercent(c.percent), c.back) << c.percent;
  }
  // Both ends, 100 and 400, are allowed. Values just outside them and text that is no number give
  // nothing.
  for (const char *bad : {"99.9", "400.1", "abc", ""})
    EXPECT_EQ(MaxInkFromPercent(bad), std::nullopt) << bad;
}

TEST(BlackGenTexts, HintAndStatus) {
  EXPECT_EQ(GcrHint(TBlackGenSettings{0, 0, 1, 1, 1020, 1}),
            "Data: 0.00 , 0.00 , 1.00 ,1.00 Limit: 1020 Mode: 1");
  EXPECT_EQ(GcrHint(TBlackGenSettings{0.4, 0.5, 0.7, 1, 900, 0}),
            "Data: 0.40 , 0.50 , 0.70 ,1.00 Limit: 900 Mode: 0");
  EXPECT_EQ(GraphStatusText(0, 255), "Black Channel Value: 100.00%  Ink Value: 0.00%");
  EXPECT_EQ(GraphStatusText(255, 0), "Black Channel Value: 0.00%  Ink Value: 100.00%");
  // Both positions count down from 255: 128 / 255 is 50.20 percent and 127 / 255 is 49.80.
  EXPECT_EQ(GraphStatusText(127, 128), "Black Channel Value: 50.20%  Ink Value: 49.80%");
}

}  // namespace
}  // namespace kv::dialogs
