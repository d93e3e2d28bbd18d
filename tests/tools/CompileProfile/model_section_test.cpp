/*
 * Checks how ReadModelSection turns the [Printer Model] section of an INI text into measurements
 * and fit settings, or into an error text. Each test parses text in memory and passes the folder
 * in which a CGATS file name is looked up. Good input fills the optional section and bad input
 * leaves it empty, so the tests assert on it before dereferencing. Keys under test are appended to
 * a shared fixture text, while the mistake cases build a minimal section of their own.
 */
#include "tools/CompileProfile/model/model_section.h"

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "tests/tools/CompileProfile/compiler_fixture.h"

namespace kv::compiler {
namespace {

TEST(ModelSection, ReadsTheFixturePrinter) {
  ModelSectionResult r = ReadModelSection(ini::IniFile::Parse(kvtest::kFixtureModelSection),
                                          std::filesystem::path("."));
  ASSERT_TRUE(r.section) << r.error;
  const ModelSection &s = *r.section;
  EXPECT_EQ(s.measurements.inks, "KCMY");
  EXPECT_EQ(s.measurements.patches.size(), 16u);
  ASSERT_TRUE(s.fit.yuleNielsen);
  EXPECT_DOUBLE_EQ(*s.fit.yuleNielsen, 1.7);
  EXPECT_DOUBLE_EQ(s.maxInk, 3.0);
  EXPECT_FALSE(s.linearise);
  ASSERT_EQ(s.fit.dotAreas.size(), 4u);
  ASSERT_TRUE(s.fit.dotAreas[2]);  // magenta
  EXPECT_EQ(s.fit.dotAreas[2]->size(), 3u);
  // Areas are kept as fractions, although the key writes percent:area pairs such as 50:58.
  EXPECT_DOUBLE_EQ((*s.fit.dotAreas[2])[1].second, 0.59);
  // "NP_KC" and "NP_CK" are the same overprint: letters set bits, order aside.
  const Patch &kc = s.measurements.patches[9];
  EXPECT_EQ(kc.coverage[0] + kc.coverage[1] + kc.coverage[2] + kc.coverage[3], 2.0);
}

TEST(ModelSection, HueShiftSetsAreListedOnceInTheDriversSpelling) {
  const std::string base = kvtest::kFixtureModelSection;
  ModelSectionResult plain = ReadModelSection(ini::IniFile::Parse(base), ".");
  ASSERT_TRUE(plain.section) << plain.error;
  // Without the two hue keys the list is empty and the amount falls back to 1.
  EXPECT_TRUE(plain.section->hueShiftSets.empty());
  EXPECT_EQ(plain.section->hueShiftAmount, 1.0);

  ModelSectionResult r = ReadModelSection(
      ini::IniFile::Parse(
          base + "Primary_Hue_Shifts= gma_3 , GMA_0,GMA_3,gam_0\nPrimary_Hue_Amount=0.5\n"),
      ".");
  ASSERT_TRUE(r.section) << r.error;
  // Names are trimmed and upper-cased before duplicates are dropped, so " gma_3 " and "GMA_3"
  // count as one, and the first appearance sets the order.
  EXPECT_EQ(r.section->hueShiftSets, (std::vector<std::string>{"GMA_3", "GMA_0", "GAM_0"}));
  EXPECT_EQ(r.section->hueShiftAmount, 0.5);
}

TEST(ModelSection, MistakesAreNamed) {
  struct Case {
    const char *line;
    const char *reason;
  };
  // Some cases sit just past a limit: GMA_21 follows the last allowed set, GMA_01 has a leading
  // zero, and the trailing comma in "GMA_0," leaves an empty name. NP_C=400,0,0 does hold three
  // numbers, but is refused with the same message because of its range.
  const Case cases[] = {
      {"Model=CELLULAR", "unknown model"},
      {"Inks=KCMX", "distinct letters"},
      {"Data=RGB", "LAB or XYZ"},
      {"NP_KX=10,0,0", "does not have"},
      {"Paper=94,0", "three numbers"},
      {"NP_C=54,abc,-50", "three numbers"},
      {"NP_C=400,0,0", "three numbers"},
      {"Tint_C_150=60,-20,-30", "Tint_<ink>_<percent>"},
      {"Tint_CM_50=60,-20,-30", "Tint_<ink>_<percent>"},
      {"Dot_Area_C=50-58", "percent:area"},
      {"Dot_Area_Q=50:58", "no ink"},
      {"YN_Factor=0.2", "YN_Factor"},
      {"Max_Ink=500", "Max_Ink"},
      {"CGATS=no_such_chart.txt", "cannot read"},
      {"Primary_Hue_Shifts=GMA_0,Default", "GMA_0 to GMA_20"},
      {"Primary_Hue_Shifts=GMA_21", "GMA_0 to GMA_20"},
      {"Primary_Hue_Shifts=GMA_01", "GMA_0 to GMA_20"},
      {"Primary_Hue_Shifts=GMA_0,", "GMA_0 to GMA_20"},
      {"Primary_Hue_Shifts=GAM_1", "or GAM_0"},
      {"Primary_Hue_Amount=1.5", "Primary_Hue_Amount"},
      {"Primary_Hue_Amount=much", "Primary_Hue_Amount"},
  };
  for (const Case &c : cases) {
    // In the "Paper=94,0" case the key occurs twice, and the malformed first line must still be
    // reported despite the good one after it.
    std::string text = std::string("[Printer Model]\n") + c.line + "\nPaper=94,0,0\n";
    ModelSectionResult r = ReadModelSection(ini::IniFile::Parse(text), std::filesystem::path("."));
    EXPECT_FALSE(r.section) << c.line;
    // Only a fragment is matched, so the rest of a message may be reworded freely.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.line << ": " << r.error;
  }
  ModelSectionResult none = ReadModelSection(ini::IniFile::Parse("[Other]\nA=1\n"), ".");
  EXPECT_NE(none.error.find("no section"), std::string::npos);
}

TEST(ModelSection, MeasurementFileLiesBesideTheProfileAndPoolsWithKeys) {
  kvtest::TempDir dir;
  // The chart's columns run C, M, Y, K while the model's inks run K, C, M, Y, so the reader has to
  // reorder them.
  kvtest::WriteFile(dir / "chart.txt",
                    "CGATS.17\nBEGIN_DATA_FORMAT\nCMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\n"
                    "END_DATA_FORMAT\nBEGIN_DATA\n"
                    "50 0 0 0 70.1 -20.0 -28.0\n"
                    "0 0 25 0 92.0 -1.5 30.0\n"
                    "END_DATA\n");
  std::string text =
      std::string(kvtest::kFixtureModelSection) + "CGATS=chart.txt\n" + "Tint_K_50=50.0,0.5,-1.0\n";
  ModelSectionResult r = ReadModelSection(ini::IniFile::Parse(text), dir.path());
  ASSERT_TRUE(r.section) << r.error;
  // 16 fixture patches, one from Tint_K_50 and two chart rows. The chart's rows come last, so
  // back() is its yellow tint.
  ASSERT_EQ(r.section->measurements.patches.size(), 16u + 1u + 2u);
  const Patch &last = r.section->measurements.patches.back();
  EXPECT_DOUBLE_EQ(last.coverage[3], 0.25);  // yellow, the model's fourth ink
  // Patches store XYZ, so b* is checked by converting back under the same D50 white.
  EXPECT_NEAR(XyzToLab(last.xyz, kD50White)[2], 30.0, 1e-9);
}

}  // namespace
}  // namespace kv::compiler
