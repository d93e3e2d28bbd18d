// What the sheet commands read and write: a profile's swatches, the
// ink-combination answer and the sheet's target.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <variant>

#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/dialogs/sheets/sheet_commands.h"
#include "Drivers/dialogs/sheets/sheet_target.h"
#include "support/test_support.h"

namespace kv::dialogs::sheets {
namespace {

// A letter is accepted in either case, and a whole word such as "Cyan" works too. 0 and 48 stand
// for themselves, while 127, 255, 256, the letter G and an empty answer give no code.
TEST(InkCombo, LettersAndNumbersNameInkCodes) {
  struct Case {
    const char *answer;
    int code;  // -1: refused
  };
  for (const Case &c : {Case{"A", 14}, Case{"b", 7}, Case{"Cyan", 21}, Case{"D", 25}, Case{"E", 41},
                        Case{"F", 35}, Case{"48", 48}, Case{"0", 0}, Case{"127", -1},
                        Case{"255", -1}, Case{"256", -1}, Case{"G", -1}, Case{"", -1}}) {
    const auto code = InkComboCode(c.answer);
    if (c.code < 0)
      EXPECT_FALSE(code.has_value()) << c.answer;
    else
      EXPECT_EQ(code, c.code) << c.answer;
  }
}

TEST(ProfileSwatches, AreReadInOrderSkippingEmptyValuesWithABoundedCount) {
  kvtest::TempDir dir;
  kvtest::WriteFile(dir / "p.icc",
                    "[SWATCHES]\nCOUNT=4\n0=FF,00,00,00,00,00\n1=\n3=00,FF,00,00,00,00\n4=extra\n");
  // COUNT=4 covers keys 0 to 3. Key 1 is empty and key 2 absent; both are skipped without ending
  // the search. Key 4 lies past the count.
  EXPECT_EQ(ReadProfileSwatches(dir / "p.icc"),
            (std::vector<std::string>{"FF,00,00,00,00,00", "00,FF,00,00,00,00"}));
  kvtest::WriteFile(dir / "huge.icc", "[SWATCHES]\nCOUNT=2000000000\n0=1,2,3\n");
  // A count of two billion is no error: the one swatch present is still returned.
  EXPECT_EQ(ReadProfileSwatches(dir / "huge.icc").size(), 1u);
  kvtest::WriteFile(dir / "negative.icc", "[SWATCHES]\nCOUNT=-5\n0=1,2,3\n");
  EXPECT_TRUE(ReadProfileSwatches(dir / "negative.icc").empty());
}

TEST(SheetTarget, ListsWhatEachPatchCarriesAfterTheInkLimit) {
  auto &bg = gamut::ColourEngine().blackGen;
  // These settings belong to the shared engine. They are put back as soon as the targets are
  // computed, before the first ASSERT, which could leave the test early.
  const TBlackGenSettings saved = bg.CurrentBlackGen;
  gamut::FreeCurves();
  bg.CurrentBlackGen.MaxInk = 510;                                  // 200 %
  raster::PatchList patches = {{0, 0, 36, 37, {255, 255, 255, 0}},  // CMY, limited
                               {36, 0, 36, 37, {128, 0, 0, 1}},     // black only
                               {0, 40, 36, 37, {0, 0, 0, 0}}};      // the paper
  const auto targets = InkCodeTargets(patches);
  bg.CurrentBlackGen = saved;
  ASSERT_EQ(targets.size(), 3u);
  // Three inks at 255 add up to 765; the limit of 510 scales them by two thirds, to 170 each.
  // Index 0 holds black, so the loop starts at 1.
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(targets[0].amounts[static_cast<std::size_t>(c)], 170, 1);
  EXPECT_EQ(targets[1].amounts[0], 128);
  TargetInfo info;
  info.sheet = "Test";
  info.profile = "p.icc";
  info.curves = "profile";
  info.inkLimit = 510;
  // Lengths are pixels / 100 * 25.4 and inks are amount / 255 * 100. The second patch is centred
  // at x = 36 + 18 = 54 pixels, which gives 13.72 mm, and its black of 128 gives 50.20 percent.
  const std::string text = FormatTarget(info, targets);
  EXPECT_EQ(text.rfind("CGATS.17\n", 0), 0u);
  EXPECT_NE(
      text.find("SAMPLE_ID POS_X_MM POS_Y_MM WIDTH_MM HEIGHT_MM CMYK_C CMYK_M CMYK_Y CMYK_K\n"),
      std::string::npos);
  EXPECT_NE(text.find("INK_LIMIT_PERCENT 200.00\n"), std::string::npos);
  EXPECT_NE(text.find("NUMBER_OF_SETS 3\n"), std::string::npos);
  // Centres in millimetres at 100 ppi: (18, 18.5) pixels.
  EXPECT_NE(text.find("\n2 13.72 4.70 9.14 9.40 0.00 0.00 0.00 50.20\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\n3 4.57 14.86 9.14 9.40 0.00 0.00 0.00 0.00\nEND_DATA\n"),
            std::string::npos);
  // Six channels add two ink columns after black, even for targets computed from these same
  // patches.
  info.channels = 6;
  EXPECT_NE(FormatTarget(info, targets).find("CMYK_K INK_O INK_G\n"), std::string::npos);
}

}  // namespace
}  // namespace kv::dialogs::sheets
