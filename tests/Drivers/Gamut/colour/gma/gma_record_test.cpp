/*
 * Checks the gamut-mapping record: its defaults, its text form in an INI section and the choice of
 * a section by rendering intent. Writing rounds numbers to four decimals, and reading lays down
 * defaults before it applies the lists it accepts. The selection tests point the engine's profile
 * state at a temporary file, so they save and restore that state.
 */
#include "Drivers/Gamut/colour/gma/gma_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/test_support.h"

namespace kv::gamut {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Fills the whole record with one byte value, so a field that a function leaves alone can be told
// from one it sets.
TGmaRecord Filled(std::uint8_t byte) {
  TGmaRecord r;
  std::memset(&r, byte, sizeof r);
  return r;
}

TEST(GmaRecord, DefaultsWriteTheHueTableAndKeepValueZeroAndDisabled) {
  TGmaRecord r = Filled(0x11);
  // Values[0] and Disabled are the fields that the defaults must not overwrite, so they get values
  // that can be recognised afterwards.
  r.Values[0] = 7.5;
  r.Disabled = 1;
  GmaSetDefaults(r);
  EXPECT_EQ(GetShortString(r.Hues[3].Name), "Yellow");
  EXPECT_DOUBLE_EQ(r.Hues[3].Hue, 102.64 * kDeg);
  EXPECT_EQ(r.Hues[3].Colour, 0x0000FFFFu);  // R 255, G 255, B 0 as 0x00BBGGRR
  EXPECT_EQ(r.Hues[0].Colour, 0x008000FFu);  // Maroon 255, 0, 128
  EXPECT_DOUBLE_EQ(r.Hues[11].Hue, 336.81 * kDeg);
  for (const auto &h : r.Hues)
    for (double v : h.HueValues) EXPECT_EQ(v, 0.0);
  const double values[6] = {7.5, 0.85, 0.44, 0.5, 0.5, 0.38};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r.Values[i], values[i]) << i;
  EXPECT_EQ(GetShortString(r.Description), "UNTITLED");
  EXPECT_EQ(r.RenderingIntent, 0);
  EXPECT_EQ(r.Method, 0);
  EXPECT_EQ(r.Disabled, 1);
  // The reserved bytes still hold the fill pattern, so the defaults are written field by field and
  // not over a cleared record.
  EXPECT_EQ(r.Reserved41[0], 0x11);
  EXPECT_EQ(r.Reserved1545[6], 0x11);
}

TEST(GmaRecord, WritesTheIniForm) {
  TGmaRecord r{};
  GmaSetDefaults(r);
  SetShortString(r.Description, "Photo");
  r.RenderingIntent = 3;
  r.Hues[2].HueValues[0] = -0.25;
  r.Hues[2].HueValues[9] = 1.0 / 3.0;
  // The section exists beforehand with an old description, so the write has to replace a key as
  // well as add new ones.
  ini::IniFile doc = ini::IniFile::Parse("[GMA_0]\r\nDESC=Old\r\nDISSABLED=1\r\n");
  // The lower-case name must find the existing "GMA_0"; the section count at the end shows that no
  // second one was made.
  GmaWrite(r, "gma_0", doc);
  EXPECT_EQ(doc.ReadString("GMA_0", "DESC", ""), "Photo");
  EXPECT_EQ(doc.ReadString("GMA_0", "RI#", ""), "3");
  EXPECT_EQ(doc.ReadString("GMA_0", "M#", ""), "0");
  // Six values with four decimals, then a closing "0" item.
  EXPECT_EQ(doc.ReadString("GMA_0", "GMA", ""), "0.0000,0.8500,0.4400,0.5000,0.5000,0.3800,0");
  EXPECT_EQ(doc.ReadString("GMA_0", "H#2", ""),
            "-0.2500,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,0.3333,0");
  // Ten items of seven characters ("0.0000,") and the final "0" make 71.
  EXPECT_EQ(doc.ReadString("GMA_0", "H#11", "").size(), 7u * 10u + 1u);
  // "DISSABLED" is never written: the line stays as it was.
  EXPECT_EQ(doc.ReadString("GMA_0", "DISSABLED", ""), "1");
  EXPECT_EQ(doc.Sections().size(), 1u);
}

TEST(GmaRecord, ReadBackRestoresAllButDisabled) {
  TGmaRecord w{};
  GmaSetDefaults(w);
  SetShortString(w.Description, "Logo set");
  w.RenderingIntent = 5;
  w.Method = 1;
  // 0.61234 has more decimals than the text form holds and comes back as 0.6123.
  const double values[6] = {0.125, 0.9, 0.3, 0.61234, 0.4, 0.2};
  for (int i = 0; i < 6; ++i) w.Values[i] = values[i];
  for (int n = 0; n < 12; ++n)
    for (int i = 0; i < 10; ++i) w.Hues[n].HueValues[i] = 0.01 * (n - 6) + 0.001 * i;
  w.Disabled = 1;
  ini::IniFile doc;
  GmaWrite(w, "GAM_0", doc);

  TGmaRecord r = Filled(0);
  // Parsing the document's text again takes the values through the written form and not just
  // through the object in memory.
  GmaRead(r, "GAM_0", ini::IniFile::Parse(doc.Text()));
  EXPECT_EQ(GetShortString(r.Description), "Logo set");
  EXPECT_EQ(r.RenderingIntent, 5);
  EXPECT_EQ(r.Method, 1);
  EXPECT_EQ(r.Disabled, 0);
  // Half a unit of the fourth decimal is the most that rounding can cost.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.Values[i], values[i], 0.00005) << i;
  for (int n = 0; n < 12; ++n)
    for (int i = 0; i < 10; ++i)
      EXPECT_NEAR(r.Hues[n].HueValues[i], w.Hues[n].HueValues[i], 0.00005) << n << "," << i;
  EXPECT_EQ(GetShortString(r.Hues[7].Name), "Cyan");  // entries stay the defaults
}

TEST(GmaRecord, DamagedListsAndMissingKeys) {
  TGmaRecord r{};
  r.Disabled = 1;
  GmaRead(r, "S",
          ini::IniFile::Parse("[S]\n"
                              "GMA=0.1,0.2,0.3,0.4,0.5\n"  // five items: ignored
                              "H#0=0.5,word,,0.25\n"       // bad and missing items are 0
                              "H#1=\n"                     // empty: ignored
                              "DESC=A description longer than the forty characters it may hold\n"));
  const double defaults[6] = {0.0, 0.85, 0.44, 0.5, 0.5, 0.38};
  // The record started as zeros, so 0.85 and the rest come from the defaults that GmaRead sets
  // first. Values[0] is not among them and stays 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r.Values[i], defaults[i]) << i;
  const double h0[10] = {0.5, 0, 0, 0.25, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.Hues[0].HueValues[i], h0[i]) << i;
  // Cut after exactly forty characters.
  EXPECT_EQ(GetShortString(r.Description), "A description longer than the forty char");
  EXPECT_EQ(r.Disabled, 1);  // no key: keeps its value
  EXPECT_EQ(r.RenderingIntent, 0);

  // Six items of which one is not a number: the list is ignored as a whole.
  GmaRead(r, "S", ini::IniFile::Parse("[S]\nGMA=0,0.1,x,0.3,0.4,0.5,0\nDISSABLED=0\n"));
  // One bad item discards the whole GMA list, while in an H# list it only turns into 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r.Values[i], defaults[i]) << i;
  EXPECT_EQ(r.Disabled, 0);

  // Six items without the final "0" are enough.
  GmaRead(r, "S", ini::IniFile::Parse("[S]\nGMA=1,0.1,0.2,0.3,0.4,0.5\n"));
  EXPECT_EQ(r.Values[0], 1.0);
  EXPECT_EQ(r.Values[5], 0.5);
}

class GmaSelect : public ::testing::Test {
 protected:
  // Puts the shared profile path and flag back, so later tests don't look for a file in the
  // removed folder.
  void TearDown() override {
    ColourEngine().profile.ProfilePath = savedPath_;
    ColourEngine().profile.ProfileLoaded = savedLoaded_;
  }
  // Sets only the path and the flag; nothing is parsed here.
  void Load(const std::filesystem::path &p) {
    ColourEngine().profile.ProfilePath = p.string();
    ColourEngine().profile.ProfileLoaded = true;
  }
  // These initialisers run when the fixture is built, before the test body can change the engine,
  // so they hold the original state.
  std::string savedPath_ = ColourEngine().profile.ProfilePath;
  bool savedLoaded_ = ColourEngine().profile.ProfileLoaded;
  kvtest::TempDir dir_;
};

// Intent 3 occurs twice and the lower section number wins. The search includes GMA_20, whose
// intent is written in hexadecimal, but not GMA_21, so intent 4 falls back to GMA_0 just as intent
// 1 does, which has no section at all.
TEST_F(GmaSelect, PicksTheFirstSectionOfTheIntentElseGmaZero) {
  auto p = dir_ / "p.icc";
  kvtest::WriteFile(p,
                    "[GMA_0]\nDESC=Default\nRI#=0\n"
                    "[GMA_1]\nDESC=Photo A\nRI#=3\n"
                    "[GMA_2]\nDESC=Photo B\nRI#=3\n"
                    "[GMA_20]\nDESC=Logo\nRI#=0x5\n"
                    "[GMA_21]\nDESC=Beyond\nRI#=4\n");
  Load(p);
  struct Case {
    std::int32_t intent;
    const char *desc;
  };
  const Case cases[] = {
      {3, "Photo A"}, {5, "Logo"}, {0, "Default"}, {4, "Default"}, {1, "Default"}};
  for (const Case &c : cases) {
    // A new record for each case, so no description can carry over from the one before.
    TGmaRecord r{};
    SelectGmaByIntent(r, c.intent);
    EXPECT_EQ(GetShortString(r.Description), c.desc) << c.intent;
  }
}

TEST_F(GmaSelect, WithoutAProfileGivesTheDefaults) {
  ColourEngine().profile.ProfileLoaded = false;
  TGmaRecord r{};
  // Both fields start with values other than the defaults, so the test shows that they are
  // overwritten.
  SetShortString(r.Description, "before");
  r.Values[1] = 0.1;
  SelectGmaByIntent(r, 2);
  EXPECT_EQ(GetShortString(r.Description), "UNTITLED");
  EXPECT_EQ(r.Values[1], 0.85);
}

}  // namespace
}  // namespace kv::gamut
