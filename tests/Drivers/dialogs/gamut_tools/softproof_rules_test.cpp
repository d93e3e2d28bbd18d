/*
 * Checks the small conversion rules behind the soft-proof dialogs: slider positions and labels,
 * print modes read from a profile, thumbnail resolution, sample file numbering, colour counts and
 * hue graph heights. Most tests run a table of inputs through one function and compare the
 * results. The print mode test parses a single document and puts the resulting list through the
 * lookups that depend on it.
 */
#include "Drivers/dialogs/gamut_tools/softproof_rules.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kv::dialogs::gamut_tools {
namespace {

TEST(SoftProofSliders, GammaLabelsAndPositions) {
  struct Label {
    int position;
    const char *text;
  };
  // The label is 25 + 1.5 times the position, cut to a whole number: position 51 gives 101.5,
  // shown as 101. Position 0 stands apart and reads 100.
  for (const Label &c : {Label{0, "100 %"}, Label{1, "26 %"}, Label{50, "100 %"},
                         Label{51, "101 %"}, Label{100, "175 %"}})
    EXPECT_EQ(GammaLabel(c.position), c.text) << c.position;
  struct Position {
    double value;
    bool gamma;
    int position;
  };
  // A gamma of 0 maps to the middle position, whereas 0 for another slider stays at 0. The rest is
  // value times 100, rounded and held to 0 to 100.
  for (const Position &c :
       {Position{0, true, 50}, Position{0, false, 0}, Position{0.37, true, 37},
        Position{0.855, false, 86}, Position{1.7, false, 100}, Position{-0.2, false, 0}})
    EXPECT_EQ(SliderPosition(c.value, c.gamma), c.position) << c.value;
}

TEST(SoftProofStatus, IntentNames) {
  EXPECT_EQ(IntentStatus(0), "Intent: 0 Default");
  EXPECT_EQ(IntentStatus(3), "Intent: 3 Photo");
  EXPECT_EQ(IntentStatus(5), "Intent: 5 Logo");
  // An intent without a name keeps its number and the trailing blank.
  EXPECT_EQ(IntentStatus(9), "Intent: 9 ");
}

TEST(PrintModes, TheProfilesSetsInNumberOrderAndTheQuickButtons) {
  // The sections are out of order on purpose. Sorting by number puts GMA_2 before GMA_12, which
  // sorting by text would reverse.
  const auto doc = ini::IniFile::Parse(
      "[GMA_2]\nDESC=Vivid\nRI#=2\n[GMA_0]\nDESC=Standard\nRI#=0\n[GMA_1]\nRI#=1\n"
      "[GMA_12]\nDESC=Vivid\nRI#=1\n[GMA_21]\nDESC=Beyond\nRI#=3\n[GAM_0]\nDESC=Own\n");
  const auto modes = PrintModes(doc);
  EXPECT_EQ(PrintModeList(modes),
            (std::vector<std::string>{"Select Print Mode...", "Standard", "Vivid", "Vivid"}));
  // GMA_1 has no description and GMA_21 is past the last set: neither counts.
  EXPECT_TRUE(QuickButtonEnabled(modes, 0));
  EXPECT_TRUE(QuickButtonEnabled(modes, 1));
  EXPECT_TRUE(QuickButtonEnabled(modes, 2));
  // The one section with RI# 3 is GMA_21, which is not in the list.
  EXPECT_FALSE(QuickButtonEnabled(modes, 3));
  // Button 0 works even without any modes.
  EXPECT_TRUE(QuickButtonEnabled({}, 0));
  // Two sets share this description; the lower number wins.
  EXPECT_EQ(SectionOfDescription(modes, "Vivid"), "GMA_2");
  EXPECT_EQ(SectionOfIntent(modes, 1), "GMA_12");
  EXPECT_FALSE(SectionOfIntent(modes, 3).has_value());
  EXPECT_FALSE(SectionOfDescription(modes, "Own").has_value());
}

TEST(Thumbnail, PrintsFiftyMillimetresWide) {
  struct Case {
    int width, ppi;
  };
  // The resolution is width times 25.4 / 50, rounded: 80 pixels give 40.64, so 41, which prints
  // 49.6 mm wide.
  for (const Case &c : {Case{240, 122}, Case{80, 41}, Case{100, 51}, Case{1000, 508}}) {
    EXPECT_EQ(ThumbnailResolution(c.width), c.ppi) << c.width;
    EXPECT_NEAR(c.width * 25.4 / ThumbnailResolution(c.width), 50, 0.6) << c.width;
  }
}

TEST(SampleFiles, TheFirstFreeNumberFromOne) {
  kvtest::TempDir dir;
  EXPECT_EQ(NextSampleFile(dir.path()), dir / "GMW0001.GMW");
  kvtest::WriteFile(dir / "GMW0001.GMW", "");
  kvtest::WriteFile(dir / "GMW0003.GMW", "");
  // The gap at 2 is filled, rather than counting on from the highest number.
  EXPECT_EQ(NextSampleFile(dir.path()), dir / "GMW0002.GMW");
}

TEST(SetPreview, TheColourCountIsHeldTo500To2000) {
  struct Case {
    const char *answer;
    int count;  // 0: no change
  };
  // A typed 0 is a number and is raised to 500; the count 0 in this table means that no value came
  // back.
  for (const Case &c :
       {Case{"2000", 2000}, Case{"1200", 1200}, Case{"100", 500}, Case{"0", 500}, Case{"-5", 500},
        Case{"50000", 2000}, Case{" 750 ", 750}, Case{"", 0}, Case{"many", 0}, Case{"12.5", 0}}) {
    const auto n = PreviewColourCount(c.answer);
    if (c.count == 0)
      EXPECT_FALSE(n.has_value()) << c.answer;
    else
      EXPECT_EQ(n, c.count) << c.answer;
  }
}

TEST(HueGraph, ADraggedPointStaysBetweenMinusOneAndOne) {
  struct Case {
    int y;
    double value;
  };
  // The graph is 150 rows high with zero at row 75, so row 30 gives (75 - 30) / 75 = 0.6.
  for (const Case &c :
       {Case{-40, 1}, Case{0, 1}, Case{75, 0}, Case{30, 0.6}, Case{150, -1}, Case{400, -1}})
    EXPECT_DOUBLE_EQ(HueGraphValue(c.y), c.value) << c.y;
}

}  // namespace
}  // namespace kv::dialogs::gamut_tools
