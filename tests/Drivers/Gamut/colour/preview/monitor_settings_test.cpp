/*
 * Follows monitor settings from INI text into the engine. Reading fills a record that already
 * holds defaults, writing must survive a round trip without losing digits, and applying carries
 * the record into the engine's monitor and palette size. The range of the palette size acts when
 * settings are applied, not when they are read.
 */
#include "Drivers/Gamut/colour/preview/monitor_settings.h"

#include <gtest/gtest.h>

#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::gamut;

TEST(MonitorSettings, ReadKeepsWhatIsMissingOrRefused) {
  const auto doc = kv::ini::IniFile::Parse(
      "[MON_0]\nDESC=A description of more than twenty\nRX=0.5\nRG=0\nGG=-2\nBG=nan\n"
      "WY=0\nFB=-80\nFR=0.02\nPALETTELEVEL=300\n");
  TMonitorSettings s;
  ReadMonitorSettings(doc, "MON_0", s);
  EXPECT_EQ(s.Description, "A description of mor");
  EXPECT_EQ(s.Red.X, 0.5);
  EXPECT_EQ(s.Red.Y, 0.2126) << "missing: the default";
  // Gammas of 0, -2 and nan are refused, as is a white Y of 0, so the defaults stay.
  EXPECT_EQ(s.RedGamma, 2.2);
  EXPECT_EQ(s.GreenGamma, 2.2);
  EXPECT_EQ(s.BlueGamma, 2.2);
  EXPECT_EQ(s.White.Y, 1.0);
  EXPECT_EQ(s.FieldBrightness, 80);
  EXPECT_EQ(s.FlareRatio, 0.02);
  EXPECT_EQ(s.PaletteLevel, 300);
}

TEST(MonitorSettings, WriteReadsBackTheSame) {
  TMonitorSettings s;
  s.Description = "Studio";
  s.Green = {0.3, 0.61234567, 0.1};
  s.BlueGamma = 1.8;
  s.Flare = {0.9, 1.0, 1.1};
  s.PaletteLevel = 2000;
  kv::ini::IniFile doc;
  WriteMonitorSettings(doc, MonitorSectionName(7), s);
  TMonitorSettings back;
  // Anything but "Studio", so that the check below proves the name was read.
  back.Description = "x";
  ReadMonitorSettings(doc, "MON_7", back);
  EXPECT_EQ(back.Description, "Studio");
  EXPECT_EQ(back.Green.Y, 0.61234567);
  EXPECT_EQ(back.BlueGamma, 1.8);
  EXPECT_EQ(back.Flare.Z, 1.1);
  EXPECT_EQ(back.PaletteLevel, 2000);
}

class MonitorApply : public previewtest::EngineState {};

TEST_F(MonitorApply, SetsTheMonitorAndTheClampedPaletteSize) {
  // 300 rises to 500, 5000 falls to 2000, and 1200 lies inside the range.
  for (auto [level, colours] : {std::pair{300, 500}, {5000, 2000}, {1200, 1200}}) {
    TMonitorSettings s;
    s.RedGamma = 1.8;
    s.FieldBrightness = 120;
    s.PaletteLevel = level;
    EXPECT_TRUE(ApplyMonitorSettings(s));
    EXPECT_EQ(ColourEngine().preview.PaletteColours, colours) << level;
    EXPECT_EQ(ColourEngine().models.MonitorInUse.Gamma[0], 1.8);
    EXPECT_EQ(ColourEngine().models.MonitorInUse.LA, 120);
  }
}

}  // namespace
