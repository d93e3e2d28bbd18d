/*
 * Checks how a colour profile is judged against the current settings and how print modes change
 * those settings. CheckProfile compares the profile's search information with the record and
 * returns a verdict and the label texts. The mode tests cover the button that is marked for a
 * profile and the values that ApplyPrintMode writes.
 */
#include "Drivers/dialogs/settings/profile_check.h"

#include <gtest/gtest.h>

#include "Drivers/print_core/settings/driver_settings.h"

namespace kv::dialogs {
namespace {

// A profile that fits the default settings; the cases change one or two things from here.
gamut::TProfileSearchInfo Profile600() {
  gamut::TProfileSearchInfo p;
  p.ProfileCategory = "CLR";
  p.GenericProfile = false;
  p.InkSetName = "CMYK";
  p.InkSetNumber = 0;
  p.OutputCategory = "NORMAL";
  p.XResolution = 600;
  p.YResolution = 600;
  return p;
}

TEST(ProfileCheck, RulesAndTheLastThatAppliesWins) {
  struct Case {
    const char *what;
    std::int32_t x, y, inkSet;
    const char *category;
    bool generic;
    bool problem;
    const char *text;
  };
  // Resolution is judged first, then the ink set, then the category, and a later rule replaces an
  // earlier text. With 1200 dpi and ink set 1 both wrong, only the ink set is reported. Each
  // direction may be off by up to 10 dpi, so 610 x 590 passes and 611 x 600 does not. An ink set
  // outside the list has no name, so its text ends after "not ". An empty category is a problem
  // even for a generic profile.
  const Case cases[] = {
      {"fits", 600, 600, 0, "CLR", false, false, "Custom Profile"},
      {"generic", 600, 600, 0, "CLR", true, false, "Generic Profile"},
      {"10 dpi off is fine", 610, 590, 0, "CLR", false, false, "Custom Profile"},
      {"11 dpi off", 611, 600, 0, "CLR", false, true,
       "Profile Resolution (600x600) does not match current: 611x600."},
      {"vertical", 600, 300, 0, "CLR", false, true,
       "Profile Resolution (600x600) does not match current: 600x300."},
      {"ink set", 600, 600, 5, "CLR", false, true,
       "Profile is designed for a different Ink Set (CMYK), not CMYK_OrGrRB"},
      {"ink set wins over resolution", 1200, 600, 1, "CLR", false, true,
       "Profile is designed for a different Ink Set (CMYK), not CMYK_OrGr"},
      {"ink set outside the list", 600, 600, 42, "CLR", false, true,
       "Profile is designed for a different Ink Set (CMYK), not "},
      {"not a colour profile wins", 1200, 600, 1, "MON", false, true, "Incorrect/Missing Profile"},
      {"unreadable", 600, 600, 0, "", true, true, "Incorrect/Missing Profile"},
  };
  for (const Case &c : cases) {
    TDriverSettings s{};
    SetFixedDefaults(s);
    s.ResolutionX = c.x;
    s.ResolutionY = c.y;
    s.InkSet = c.inkSet;
    gamut::TProfileSearchInfo p = Profile600();
    p.ProfileCategory = c.category;
    p.GenericProfile = c.generic;
    const ProfileCheck check = CheckProfile(p, s);
    EXPECT_EQ(check.problem, c.problem) << c.what;
    EXPECT_EQ(check.text, c.text) << c.what;
  }
}

TEST(ProfileCheck, Labels) {
  TDriverSettings s{};
  SetFixedDefaults(s);
  s.ResolutionX = 1200;
  s.InkSet = 3;
  const ProfileCheck check = CheckProfile(Profile600(), s);
  EXPECT_EQ(check.profileLabel, "Profile NORMAL (600 x 600 dpi.)");
  EXPECT_EQ(check.currentLabel, "Current 1200 x 600 dpi.");
  // P is the profile's ink set number and C the one in the settings.
  EXPECT_EQ(check.inkSetLabel, "Inkset P: 0  C: 3");
}

TEST(ProfileCheck, PrintModeButtonFollowsTheProfilesModeExactly) {
  EXPECT_EQ(CheckedPrintMode("DRAFT"), PrintModeButton::Draft);
  EXPECT_EQ(CheckedPrintMode("NORMAL"), PrintModeButton::Normal);
  EXPECT_EQ(CheckedPrintMode("HIRES"), PrintModeButton::HiRes);
  // The match is exact: lower case or a trailing blank already leads to Custom.
  for (const char *other : {"hires", "CUSTOM", "", "HIRES "})
    EXPECT_EQ(CheckedPrintMode(other), PrintModeButton::Custom) << other;
}

TEST(ProfileCheck, PrintModeTable) {
  struct Case {
    const char *mode;
    std::int32_t x, y, passes;
  };
  for (const Case &c :
       {Case{"DRAFT", 300, 300, 1}, Case{"NORMAL", 600, 600, 4}, Case{"HIRES", 1200, 600, 8}}) {
    TDriverSettings s{};
    SetFixedDefaults(s);
    // Values that no mode sets, so the checks below prove that ApplyPrintMode overwrote them.
    s.DotStyle = 4;
    s.ResolutionX = 1;
    ApplyPrintMode(s, c.mode);
    EXPECT_EQ(s.ResolutionX, c.x) << c.mode;
    EXPECT_EQ(s.ResolutionY, c.y) << c.mode;
    EXPECT_EQ(s.Passes, c.passes) << c.mode;
    EXPECT_EQ(s.DotStyle, 0) << c.mode;
  }
}

}  // namespace
}  // namespace kv::dialogs
