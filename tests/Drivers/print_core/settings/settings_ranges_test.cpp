/*
 * Checks the text that the range checks give back: an empty string accepts the value, anything
 * else is a message for the user. One test drives the per-field check from a table of bounds,
 * another runs the whole-record check on fixed defaults and then on broken fields, and the last
 * covers the ink set numbers a job may use.
 */
#include "Drivers/print_core/settings/settings_ranges.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/print_core/settings/driver_settings.h"

namespace kv {
namespace {

TEST(SettingsRanges, EachDocumentedRangeAcceptsItsEndsAndRefusesBeyond) {
  struct Case {
    const char *field;
    double low, high;  // the ends; one beyond each is refused
  };
  const Case cases[] = {{"InkSet", 0, 5},
                        {"DotStyle", 0, 5},
                        {"DitherMethod", 0, 5},
                        {"NoiseLevel", 0, 128},
                        {"ResolutionX", 1, kMaxResolutionDpi},
                        {"ResolutionY", 1, kMaxResolutionDpi},
                        {"ScreenAngles[7]", 0, 90},
                        {"PrinterIndex", -1, 1e6},
                        {"Passes", 1, 1e6}};
  for (const Case &c : cases) {
    EXPECT_EQ(SettingsRangeProblem(c.field, c.low), "") << c.field;
    EXPECT_EQ(SettingsRangeProblem(c.field, c.high), "") << c.field;
    EXPECT_NE(SettingsRangeProblem(c.field, c.low - 1), "") << c.field;
    // NaN compares false with both bounds, so a test of the form value < low || value > high would
    // let it through.
    EXPECT_NE(SettingsRangeProblem(c.field, NAN), "") << c.field;
  }
  EXPECT_EQ(SettingsRangeProblem("InkSet", 9), "InkSet must be between 0 and 5 (9 given)");
  EXPECT_EQ(SettingsRangeProblem("Passes", 0), "Passes must be at least 1 (0 given)");
  EXPECT_EQ(SettingsRangeProblem("ScreenAngles[2]", 90.5),
            "ScreenAngles[2] must be between 0 and 90 (90.5 given)");
  // Fields without a documented range take anything.
  EXPECT_EQ(SettingsRangeProblem("CutForce", -7), "");
}

TEST(SettingsRanges, RecordCheckNamesTheFirstBadField) {
  TDriverSettings s{};
  SetFixedDefaults(s);
  EXPECT_EQ(FirstSettingsRangeProblem(s), "");
  // ResolutionY is broken first, yet DitherMethod has to be named: the order of the check decides,
  // not the order of assignment. Repairing DitherMethod then uncovers ResolutionY.
  s.ResolutionY = 0;
  s.DitherMethod = 7;
  EXPECT_EQ(FirstSettingsRangeProblem(s), "DitherMethod must be between 0 and 5 (7 given)");
  s.DitherMethod = 0;
  EXPECT_NE(FirstSettingsRangeProblem(s).find("ResolutionY"), std::string::npos);
}

TEST(SettingsRanges, JobRefusesOnlyInkSetsTheDeviceLacks) {
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(InkSetJobProblem(i), "");
  EXPECT_NE(InkSetJobProblem(6).find("ink set 6"), std::string::npos);
  EXPECT_NE(InkSetJobProblem(-1), "");
}

}  // namespace
}  // namespace kv
