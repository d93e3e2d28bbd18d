/*
 * Checks the conversion between the settings record and the properties form in both directions.
 * PropertiesFromSettings fills the form from a record; SettingsFromProperties writes the form back
 * and returns a list of problem texts, which is empty when the fields were accepted. The small
 * functions that map cutter values to bar positions and labels are tested on their own.
 */
#include "Drivers/dialogs/settings/custom_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"

namespace kv::dialogs {
namespace {

// The record is zeroed before the defaults go in, so a field the defaults do not touch still has a
// known value.
TDriverSettings Defaults() {
  TDriverSettings s{};
  SetFixedDefaults(s);
  return s;
}

TEST(CustomProperties, CutterBarsShowStoredValuesOrTheFallback) {
  struct Case {
    float velocity;
    int position;
  };
  // Bar positions are tenths of a cm/s, so 2.5 gives 25, and 1.0 to 4.0 are accepted. Anything
  // outside goes to 30, not to the nearer end: 0.9 gives 30, not 10. NaN needs its own case
  // because it compares false with both limits.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case &c :
       {Case{3.0f, 30}, Case{2.5f, 25}, Case{1.0f, 10}, Case{4.0f, 40}, Case{0.9f, 30},
        Case{4.1f, 30}, Case{-2.0f, 30}, Case{nan, 30}, Case{inf, 30}, Case{1e30f, 30}}) {
    EXPECT_EQ(VelocityPosition(c.velocity), c.position) << c.velocity;
  }
  // Both ends, 30 and 200, are valid. One step outside falls back to 30, so 201 does not become
  // 200.
  for (auto [force, position] : {std::pair{30, 30},
                                 {200, 200},
                                 {120, 120},
                                 {29, 30},
                                 {201, 30},
                                 {-5, 30},
                                 {INT32_MIN, 30}}) {
    EXPECT_EQ(ForcePosition(force), position) << force;
  }
  EXPECT_EQ(VelocityFromPosition(25), 2.5f);
  EXPECT_EQ(VelocityLabel(25), "2.5 cm/s");
  EXPECT_EQ(ForceLabel(120), "120 gf");
}

TEST(CustomProperties, ListsSelectOnlyIndicesInsideTheList) {
  struct Case {
    std::int32_t inkSet, dotStyle;
    int inkList, dotList;
  };
  // The two lists treat a bad index differently: an ink set outside 0 to 5 selects nothing (-1),
  // while a bad dot style selects entry 0.
  for (const Case &c : {Case{0, 0, 0, 0}, Case{5, 5, 5, 5}, Case{6, 9, -1, 0}, Case{-1, -3, -1, 0},
                        Case{INT32_MAX, INT32_MIN, -1, 0}}) {
    TDriverSettings s = Defaults();
    s.InkSet = c.inkSet;
    s.DotStyle = c.dotStyle;
    PropertiesForm f;
    PropertiesFromSettings(s, f);
    EXPECT_EQ(f.inkSetList, c.inkList) << c.inkSet;
    EXPECT_EQ(f.dotStyle, c.dotList) << c.dotStyle;
  }
  // A dot style of 9 shows "0.  N" and storing then writes 0.
  TDriverSettings s = Defaults();
  s.DotStyle = 9;
  PropertiesForm f;
  PropertiesFromSettings(s, f);
  EXPECT_TRUE(SettingsFromProperties(f, s).empty());
  EXPECT_EQ(s.DotStyle, 0);
}

TEST(CustomProperties, RoundTripKeepsEveryField) {
  TDriverSettings s = Defaults();
  s.UseWax = 1;
  s.InkSet = 3;
  s.DotStyle = 4;
  s.Passes = 7;
  s.ResolutionX = 1200;
  s.ResolutionY = 600;
  SetShortString(s.Header, "head");
  SetShortString(s.Footer, "/tmp/footer.bin");
  s.RollMedia = 0;
  s.PageWidth = 215.9f;
  s.PageHeight = 279.4f;
  s.CutMedia = 1;
  s.PenMode = 1;
  s.CutVelocity = 2.5f;
  s.CutForce = 120;
  PropertiesForm f;
  PropertiesFromSettings(s, f);
  // The target starts from defaults rather than from a copy of s, so a field lost on the way would
  // show its default value.
  TDriverSettings back = Defaults();
  EXPECT_TRUE(SettingsFromProperties(f, back).empty());
  EXPECT_EQ(back.UseWax, 1);
  EXPECT_EQ(back.InkSet, 3);
  EXPECT_EQ(back.DotStyle, 4);
  EXPECT_EQ(back.Passes, 7);
  EXPECT_EQ(back.ResolutionX, 1200);
  EXPECT_EQ(GetShortString(back.Header), "head");
  EXPECT_EQ(GetShortString(back.Footer), "/tmp/footer.bin");
  EXPECT_EQ(back.RollMedia, 0);
  // Compared exactly: the page size must not come back rounded to what a text box would show.
  EXPECT_EQ(back.PageWidth, 215.9f);
  EXPECT_EQ(back.PageHeight, 279.4f);
  EXPECT_EQ(back.CutMedia, 1);
  EXPECT_EQ(back.PenMode, 1);
  EXPECT_EQ(back.CutVelocity, 2.5f);
  EXPECT_EQ(back.CutForce, 120);
}

TEST(CustomProperties, UnreadableOrOutOfRangeFieldKeepsOnlyItsOwnValue) {
  struct Case {
    // A pointer to member picks the text box to spoil, so one loop can drive all four number
    // boxes.
    std::string PropertiesForm::*box;
    const char *text;
    const char *message;
  };
  const Case cases[] = {
      {&PropertiesForm::inkSet, "abc", "\"abc\" is not a number for Ink Set"},
      {&PropertiesForm::inkSet, "9", "InkSet must be between 0 and 5 (9 given)"},
      {&PropertiesForm::inkSet, "-1", "InkSet must be between 0 and 5"},
      {&PropertiesForm::passes, "0", "Passes must be at least 1 (0 given)"},
      {&PropertiesForm::passes, "two", "is not a number for Passes"},
      {&PropertiesForm::resolutionX, "0", "ResolutionX must be between 1"},
      {&PropertiesForm::resolutionY, "-600", "ResolutionY must be between 1"},
      {&PropertiesForm::resolutionY, "6OO", "is not a number for Vert. DPI"},
  };
  for (const Case &c : cases) {
    TDriverSettings s = Defaults();
    // These are the values the record must still hold afterwards. With "9" typed for the ink set,
    // for example, InkSet stays 2.
    s.InkSet = 2;
    s.Passes = 3;
    s.ResolutionX = 720;
    s.ResolutionY = 360;
    SetShortString(s.OutputFile, "/out.prn");
    s.PrinterIndex = 4;
    s.DitherMethod = 1;
    PropertiesForm f;
    PropertiesFromSettings(s, f);
    // A valid change travels along with the bad field, to show that one refused box does not stop
    // the others from being stored.
    f.header = "new header";
    f.*c.box = c.text;
    const auto problems = SettingsFromProperties(f, s);
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
    EXPECT_EQ(s.InkSet, 2) << c.text;
    EXPECT_EQ(s.Passes, 3) << c.text;
    EXPECT_EQ(s.ResolutionX, 720) << c.text;
    EXPECT_EQ(s.ResolutionY, 360) << c.text;
    // Nothing else is wiped by the one bad field.
    EXPECT_EQ(GetShortString(s.Header), "new header");
    EXPECT_EQ(GetShortString(s.OutputFile), "/out.prn");
    EXPECT_EQ(s.PrinterIndex, 4);
    EXPECT_EQ(s.DitherMethod, 1);
  }
}

TEST(CustomProperties, HeaderAndFooterAreCutToFortyCharacters) {
  TDriverSettings s = Defaults();
  PropertiesForm f;
  PropertiesFromSettings(s, f);
  f.header = std::string(50, 'h');
  // 41 is the shortest text that has to be cut.
  f.footer = std::string(41, 'f');
  SettingsFromProperties(f, s);
  EXPECT_EQ(GetShortString(s.Header), std::string(40, 'h'));
  EXPECT_EQ(GetShortString(s.Footer), std::string(40, 'f'));
}

}  // namespace
}  // namespace kv::dialogs
