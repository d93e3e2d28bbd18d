/*
 * Tests the twelve text lines that report how one colour turns into inks. The fixture loads a
 * table whose nodes all hold the same six amounts, so the raw inks do not depend on the input
 * colour and the later stages, black generation, ink limit and curves, can be worked out by hand.
 * Settings are changed directly in the shared engine before a report is made.
 */
#include "Drivers/Gamut/colour/profile/colour_report.h"

#include <gtest/gtest.h>

#include <regex>

#include "Drivers/Gamut/colour/blackgen/black_gen_curve.h"
#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "support/colour_report_forms.h"
#include "support/test_support.h"

namespace kv::gamut {
namespace {

class InspectColourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept before the profile is loaded, so that TearDown puts back the settings from before the
    // test.
    saved = engine.blackGen.CurrentBlackGen;
    kvtest::WriteFile(dir / "i.icc", "[Profile Info]\r\n");
    auto lut = MakeSeparationLut();
    for (int ia = 0; ia < kLutGridSize; ++ia)
      for (int ib = 0; ib < kLutGridSize; ++ib)
        for (int iJ = 0; iJ < kLutGridSize; ++iJ)
          lut->SetNode(ia, ib, iJ, {40, 100, 50, 30, 20, 10});
    ASSERT_TRUE(WriteSeparationLut(dir / "i.LUT", *lut));
    // Only the .icc path is passed, so the table has to lie beside it under the same base name.
    LoadProfile((dir / "i.icc").string(), true, 0);
  }
  void TearDown() override {
    engine.blackGen.CurrentBlackGen = saved;
    LoadProfile("", false, 0);
    FreeProfile();
  }
  ColourEngineState &engine = ColourEngine();
  TBlackGenSettings saved{};
  kvtest::TempDir dir;
};

TEST_F(InspectColourTest, TwelveWellFormedLines) {
  const auto &patterns = kvtest::ColourReportForms();
  for (bool isLab : {false, true}) {
    auto lines = InspectColour(engine, isLab ? 50 : 255, isLab ? 60 : 0, isLab ? -20 : 0, isLab);
    ASSERT_EQ(lines.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i)
      EXPECT_TRUE(std::regex_match(lines[i], patterns[i])) << i << ": " << lines[i];
  }
}

TEST_F(InspectColourTest, InkLinesFollowBlackGenerationLimitAndCurves) {
  engine.blackGen.CurrentBlackGen = {1.0, 0.5, 1.0, 0.0, 200, 1};  // no BG, limit 200
  // Cyan's curve reversed: the printed amount of cyan is the complement.
  Table256 reversed{};
  for (int i = 0; i < 256; ++i) reversed[i] = static_cast<std::uint8_t>(255 - i);
  (*engine.blackGen.CurveTables)[kCurveCyan] = reversed;

  auto lines = InspectColour(engine, 10, 20, 30, false);
  EXPECT_EQ(lines[0], "RGB  : 10 , 20 , 30");
  // Quarters are cut, not rounded: 2.5 gives 2 and 7.5 gives 7.
  EXPECT_EQ(lines[1], "RGB/4: 2 , 5 , 7");
  EXPECT_EQ(lines[5], "INK     : 40 , 100 , 50 , 30 , 20 , 10");
  EXPECT_EQ(lines[6], "INK-BG: 40 , 100 , 50 , 30");
  // 160 left after black, shared by a total of 210.
  EXPECT_EQ(lines[7], "INK-LM: 40 , 76 , 38 , 22 , 15 , 7");
  // The limited inks in hex, 28 being 40 and 4C being 76, as they are before the curves.
  EXPECT_EQ(lines[10], "28,4C,26,16,0F,07,C,0,0,0,1971210");  // 10 + 256*20 + 65536*30
  // Only cyan goes through the reversed curve: 255 - 76 is 179.
  EXPECT_EQ(lines[11], "INK-RW: 40 , 179 , 38 , 22 , 15 , 7");
}

TEST_F(InspectColourTest, LabInputShowsItsDisplayColour) {
  EXPECT_EQ(InspectColour(engine, 0, 0, 0, true)[0], "RGB  : 0 , 0 , 0");
  // The Lab white (not the display's) is slightly warm on the display.
  EXPECT_EQ(InspectColour(engine, 100, 0, 0, true)[0], "RGB  : 255 , 252 , 229");
  // Skips six two-digit amounts with their commas, 18 characters, and checks the packed colour:
  // 255 + 256 * 252 + 65536 * 229 is 15072511.
  EXPECT_EQ(InspectColour(engine, 100, 0, 0, true)[10].substr(18), "C,0,0,0,15072511");
}

}  // namespace
}  // namespace kv::gamut
