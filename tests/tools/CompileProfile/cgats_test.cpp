/*
 * Checks the reading of CGATS measurement text in two stages: ParseCgats turns text into a table
 * of field names and string values, and PatchesFromCgats turns that table into ink coverages and
 * XYZ colours. The good cases share kChart. The failing cases run small texts in a loop and look
 * for a fragment of the error message, so rewording a message can break them.
 */
#include "tools/CompileProfile/model/cgats.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "tools/CompileProfile/model/model_section.h"

namespace kv::compiler {
namespace {

// As instrument software writes them: keywords, a quoted originator with a
// "#" inside, comments, the format over two lines.
const char *kChart =
    "CGATS.17\r\n"
    "ORIGINATOR \"Spectro \"\"X\"\" #2\"\r\n"
    "# measured on the resin ribbons\r\n"
    "NUMBER_OF_FIELDS 8\r\n"
    "BEGIN_DATA_FORMAT\r\n"
    "SAMPLE_ID CMYK_C CMYK_M CMYK_Y\r\n"
    "CMYK_K LAB_L LAB_A LAB_B\r\n"
    "END_DATA_FORMAT\r\n"
    "NUMBER_OF_SETS 3\r\n"
    "BEGIN_DATA\r\n"
    "1 0 0 0 0 94.0 0.6 -3.2\r\n"
    "2 100 0 0 0 54.5 -36.5 -50.5   # cyan solid\r\n"
    "\"A3\" 0 0 0 50 50.1 0.3 0.2\r\n"
    "END_DATA\r\n";

TEST(Cgats, ReadsFieldsAndSetsAsInstrumentsWriteThem) {
  CgatsResult r = ParseCgats(kChart);
  ASSERT_TRUE(r.table) << r.error;
  const CgatsTable &t = *r.table;
  ASSERT_EQ(t.fields.size(), 8u);
  EXPECT_EQ(t.fields[4], "CMYK_K");
  // Field names are found whatever their case, and the index counts on across both format lines:
  // LAB_A is the seventh name, index 6.
  EXPECT_EQ(t.Field("lab_a"), 6u);
  EXPECT_FALSE(t.Field("XYZ_X"));
  ASSERT_EQ(t.sets.size(), 3u);
  // Values stay strings at this stage. Quotes are stripped, and the comment behind the second set
  // adds no value to it.
  EXPECT_EQ(t.sets[1][5], "54.5");
  EXPECT_EQ(t.sets[2][0], "A3");
  EXPECT_EQ(t.sets[2][4], "50");
}

TEST(Cgats, DamagedFilesGiveAReasonNotATable) {
  struct Case {
    const char *text;
    const char *reason;
  };
  // Each text breaks one rule of the block structure. In the third, three values for two fields
  // make one whole set and a lone value, hence "incomplete".
  const Case cases[] = {
      {"CGATS.17\nNUMBER_OF_SETS 1\n", "no BEGIN_DATA_FORMAT"},
      {"BEGIN_DATA_FORMAT\nA B\nEND_DATA_FORMAT\nBEGIN_DATA\n1 2\n", "no END_DATA"},
      {"BEGIN_DATA_FORMAT\nA B\nEND_DATA_FORMAT\nBEGIN_DATA\n1 2 3\nEND_DATA\n", "incomplete"},
      {"BEGIN_DATA\n1 2\nEND_DATA\n", "data before"},
      {"ORIGINATOR \"open\nBEGIN_DATA_FORMAT\nA\nEND_DATA_FORMAT\n", "unterminated"},
      {"BEGIN_DATA_FORMAT\nEND_DATA_FORMAT\n", "empty data format"},
  };
  for (const Case &c : cases) {
    CgatsResult r = ParseCgats(c.text);
    EXPECT_FALSE(r.table) << c.text;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}

TEST(Cgats, LimitsAreCheckedBeforeTheyAreReached) {
  std::string fields = "BEGIN_DATA_FORMAT\n";
  // The loop includes its upper bound, so it writes one field more than the limit allows.
  for (std::size_t i = 0; i <= kMaxCgatsFields; ++i) fields += "F" + std::to_string(i) + " ";
  fields += "\nEND_DATA_FORMAT\nBEGIN_DATA\nEND_DATA\n";
  EXPECT_NE(ParseCgats(fields).error.find("too many fields"), std::string::npos);

  kvtest::TempDir dir;
  auto big = dir / "huge.txt";
  kvtest::WriteFile(big, "CGATS.17\n");
  // Growing the file by its size alone passes the limit by one byte without building that much
  // text in memory.
  std::filesystem::resize_file(big, kMaxCgatsFileBytes + 1);
  EXPECT_NE(ReadCgats(big).error.find("too large"), std::string::npos);
  EXPECT_NE(ReadCgats(dir / "missing.txt").error.find("cannot read"), std::string::npos);
}

TEST(Cgats, PatchesTakeInkPercentagesAndLabOrXyz) {
  CgatsResult r = ParseCgats(kChart);
  ASSERT_TRUE(r.table);
  std::vector<Patch> patches;
  // Coverages follow the order of the ink string, not that of the chart's columns, and percentages
  // become fractions: K at 50 in the third set gives coverage[0] = 0.5.
  ASSERT_EQ(PatchesFromCgats(*r.table, "KCMY", patches), "");
  ASSERT_EQ(patches.size(), 3u);
  EXPECT_DOUBLE_EQ(patches[1].coverage[1], 1.0);  // cyan is the model's second ink
  EXPECT_DOUBLE_EQ(patches[2].coverage[0], 0.5);
  // Patches hold XYZ even when the chart gives Lab. Converting back with the D50 white returns the
  // chart's paper values, so both directions must use the same white.
  Vec3 paper = XyzToLab(patches[0].xyz, kD50White);
  EXPECT_NEAR(paper[0], 94.0, 1e-9);
  EXPECT_NEAR(paper[2], -3.2, 1e-9);

  const char *xyzChart =
      "BEGIN_DATA_FORMAT\nCMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n"
      "BEGIN_DATA\n0 0 0 0 82.5 85.3 74.0\nEND_DATA\n";
  // Emptied so that index 0 below is the patch of the second chart.
  patches.clear();
  ASSERT_EQ(PatchesFromCgats(*ParseCgats(xyzChart).table, "KCMY", patches), "");
  // XYZ on a scale of 100 is brought to a scale of 1: 85.3 becomes 0.853.
  EXPECT_NEAR(patches[0].xyz[1], 0.853, 1e-12);
}

TEST(Cgats, PatchesRefuseMissingFieldsAndBadValues) {
  struct Case {
    const char *data;
    const char *inks;
    const char *reason;
  };
  // The data start inside the format block; the loop adds the opening and closing lines. In order:
  // a missing ink column, an incomplete Lab triple without XYZ, a coverage over 100, a value that
  // is no number, and a model ink that the chart lacks.
  const Case cases[] = {
      {"CMYK_C CMYK_M CMYK_Y LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n0 0 0 1 2 3", "KCMY",
       "CMYK_K"},
      {"CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L\nEND_DATA_FORMAT\nBEGIN_DATA\n0 0 0 0 50", "KCMY",
       "neither"},
      {"CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n"
       "120 0 0 0 50 0 0",
       "KCMY", "0 to 100"},
      {"CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n"
       "0 0 0 0 50 x 0",
       "KCMY", "not a number"},
      {"CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\n"
       "0 0 0 0 50 0 0",
       "KCMYO", "ink O"},
  };
  for (const Case &c : cases) {
    std::string text = std::string("BEGIN_DATA_FORMAT\n") + c.data + "\nEND_DATA\n";
    CgatsResult r = ParseCgats(text);
    // The text itself must parse, so that the reason checked below comes from the patch stage.
    ASSERT_TRUE(r.table) << r.error;
    std::vector<Patch> patches;
    std::string why = PatchesFromCgats(*r.table, c.inks, patches);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace kv::compiler
