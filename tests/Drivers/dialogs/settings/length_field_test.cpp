/*
 * Checks how a length field reads typed text and shows its value. The value is kept in
 * millimetres, and the display unit only affects the text and the meaning of a bare number. Enter
 * takes either a length or a unit word alone, and the LengthEntry it returns tells whether the
 * value changed, was clamped or could not be read, or whether the unit switched.
 */
#include "Drivers/dialogs/settings/length_field.h"

#include <gtest/gtest.h>

namespace kv::dialogs {
namespace {

TEST(LengthField, TypedTextBecomesMillimetres) {
  struct Case {
    LengthUnit display;
    const char *text;
    float mm;
  };
  // A typed unit wins over the display unit without switching it: "12i" is 12 * 25.4 = 304.8 mm. A
  // single quote means inches and a double quote feet, so 2' gives 50.8 and 1" gives 304.8. Text
  // without any number, such as "abc", counts as 0 and not as unreadable.
  const Case cases[] = {
      {LengthUnit::Millimetres, "12i", 304.8f},       {LengthUnit::Millimetres, "2'", 50.8f},
      {LengthUnit::Millimetres, "1ft", 304.8f},       {LengthUnit::Inches, "7", 177.8f},
      {LengthUnit::Millimetres, "7", 7.0f},           {LengthUnit::Millimetres, "3cm", 30.0f},
      {LengthUnit::Inches, "25 mm", 25.0f},           {LengthUnit::Millimetres, "1.5m", 1500.0f},
      {LengthUnit::Millimetres, "2y", 1828.8f},       {LengthUnit::Millimetres, "1\"", 304.8f},
      {LengthUnit::Centimetres, "4", 40.0f},          {LengthUnit::Feet, "2", 609.6f},
      {LengthUnit::Millimetres, "12.000 in", 304.8f},  // a field's own text reads back
      {LengthUnit::Metres, "0.305 M", 305.0f},        {LengthUnit::Millimetres, "abc", 0.0f},
      {LengthUnit::Millimetres, "-5", -5.0f},
  };
  for (const Case &c : cases) {
    LengthField f(100.0f, c.display);
    const LengthEntry e = f.Enter(c.text);
    EXPECT_FALSE(e.unreadable) << c.text;
    EXPECT_FALSE(e.unitSwitched) << c.text;
    EXPECT_FLOAT_EQ(f.Value(), c.mm) << c.text;
    EXPECT_EQ(f.Unit(), c.display) << c.text;
  }
}

TEST(LengthField, UnreadableNumberKeepsTheValueUnscaled) {
  // The stored value is kept as it is, never multiplied by the typed unit.
  for (const char *text : {"1.2.3", "1.2.3 in", "--4", "5-", "1.2.3ft"}) {
    // Scaling the kept value by mistake would show clearly: 210 with "in" would become 5334.
    LengthField f(210.0f, LengthUnit::Millimetres);
    const LengthEntry e = f.Enter(text);
    EXPECT_TRUE(e.unreadable) << text;
    EXPECT_FALSE(e.changed) << text;
    EXPECT_FLOAT_EQ(f.Value(), 210.0f) << text;
  }
}

TEST(LengthField, UnitWordSwitchesTheDisplayAndKeepsTheValue) {
  struct Case {
    const char *word;
    LengthUnit unit;
    const char *shown;
  };
  const Case cases[] = {
      {"cm", LengthUnit::Centimetres, "30.48 cm"}, {"MM", LengthUnit::Millimetres, "304.8 mm"},
      {"in", LengthUnit::Inches, "12.000 in"},     {"i", LengthUnit::Inches, "12.000 in"},
      {"'", LengthUnit::Inches, "12.000 in"},      {"m", LengthUnit::Metres, "0.305 M"},
      {"y", LengthUnit::Yards, "0.333 Y"},         {"f", LengthUnit::Feet, "1.000 F"},
      {"Ft", LengthUnit::Feet, "1.000 F"},         {"\"", LengthUnit::Feet, "1.000 F"},
  };
  for (const Case &c : cases) {
    // 304.8 mm is exactly one foot, which makes the expected texts easy to check. Rounding to
    // "0.333 Y" affects only the text, not the value.
    LengthField f(304.8f, LengthUnit::Millimetres);
    const LengthEntry e = f.Enter(c.word);
    EXPECT_TRUE(e.unitSwitched) << c.word;
    EXPECT_EQ(f.Unit(), c.unit) << c.word;
    EXPECT_FLOAT_EQ(f.Value(), 304.8f) << c.word;
    EXPECT_EQ(f.Text(), c.shown) << c.word;
  }
}

TEST(LengthField, HintShowsFourUnits) {
  EXPECT_EQ(LengthHint(304.8), "304.8 mm\n12.000 inches\n1.000 feet\n0.333 Yards");
  EXPECT_EQ(FormatLength(210.0, LengthUnit::Inches), "8.268 in");
}

TEST(LengthField, ChangeNotificationAndBounds) {
  LengthField f(100.0f, LengthUnit::Millimetres);
  // A difference of 0.05 mm is too small to be reported as a change; the next entry is far enough
  // off.
  EXPECT_FALSE(f.Enter("100.05").changed);
  EXPECT_TRUE(f.Enter("100.2").changed);
  f.SetBounds(10.0f, 500.0f);
  LengthEntry e = f.Enter("1000");
  EXPECT_TRUE(e.clamped);
  EXPECT_FLOAT_EQ(f.Value(), 500.0f);
  e = f.Enter("5");
  EXPECT_TRUE(e.clamped);
  EXPECT_FLOAT_EQ(f.Value(), 10.0f);
  // The clamped flag belongs to one entry, so it is not carried over from the two before.
  EXPECT_FALSE(f.Enter("20").clamped);
}

}  // namespace
}  // namespace kv::dialogs
