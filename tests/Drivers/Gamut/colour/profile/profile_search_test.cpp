/*
 * Matches a wanted description against the .icc files of a folder, and reads a profile's text into
 * search information, display lines and a GMA set. Wanted() is the request and Profile() writes
 * the text of a candidate, so a test changes one value and sees what it does to the score or to
 * the file chosen. Candidates go to a temporary folder, and the path that comes back is compared
 * with the expected one. The last test also sets the global host folder and empties it again at
 * its end.
 */
#include "Drivers/Gamut/colour/profile/profile_search.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/test_support.h"

namespace kv::gamut {
namespace {

// YResolution, InkSetName and GenericProfile keep their defaults because the score ignores them.
TProfileSearchInfo Wanted() {
  TProfileSearchInfo w;
  w.ProfileCategory = "CLR";
  w.PrinterCategory = "VANTOR_TX";
  w.InkSetNumber = 0;
  w.XResolution = 600;
  w.InkCategory = "RESIN";
  w.MediaCategory = "FILM";
  w.OutputCategory = "NORMAL";
  return w;
}

// The spelling "Catagory" is part of the file format and has to stay: under another key the reader
// finds nothing and falls back to its default, so "CLR" would not match.
std::string Profile(const std::string &category, const std::string &printer, int inkset, int dpi,
                    const std::string &ink, const std::string &media, const std::string &output) {
  return "[Search Info]\r\nProfile_Catagory=" + category + "\r\nPRN_Catagory=" + printer +
         "\r\nINK_Catagory=" + ink + "\r\nMEDIA_Catagory=" + media +
         "\r\nOutput_Catagory=" + output +
         "\r\n[PrintedSettings]\r\nXResolution=" + std::to_string(dpi) +
         "\r\nInkset=" + std::to_string(inkset) + "\r\n";
}

// Fields are compared in a fixed order and the score tells how far the match got: -1 for category
// or printer, then 0 ink set number, 1 resolution, 2 ink category, 3 media, 4 output, 5 no
// difference.
TEST(ProfileMatchScore, FirstDifferenceDecides) {
  struct Case {
    const char *what;
    void (*change)(TProfileSearchInfo &);
    int score;
  };
  const Case cases[] = {
      {"all equal", [](TProfileSearchInfo &) {}, 5},
      {"category", [](TProfileSearchInfo &c) { c.ProfileCategory = "clr"; }, -1},
      {"printer", [](TProfileSearchInfo &c) { c.PrinterCategory = "OTHER"; }, -1},
      {"ink set number",
       [](TProfileSearchInfo &c) {
         c.InkSetNumber = 5;
         // A later field differs too, yet the result is 0. Counting equal fields instead would
         // give points for resolution, media and output.
         c.InkCategory = "X";
       },
       0},
      {"resolution",
       [](TProfileSearchInfo &c) {
         c.XResolution = 300;
         c.MediaCategory = "X";
       },
       1},
      {"ink category", [](TProfileSearchInfo &c) { c.InkCategory = "WAX"; }, 2},
      {"media", [](TProfileSearchInfo &c) { c.MediaCategory = "PAPER"; }, 3},
      {"output", [](TProfileSearchInfo &c) { c.OutputCategory = "HIRES"; }, 4},
      {"ink-set name and generic flag do not count",
       [](TProfileSearchInfo &c) {
         c.InkSetName = "MONO";
         c.GenericProfile = false;
         c.YResolution = 5;
       },
       5},
  };
  for (const Case &c : cases) {
    TProfileSearchInfo cand = Wanted();
    c.change(cand);
    EXPECT_EQ(ProfileMatchScore(Wanted(), cand), c.score) << c.what;
  }
}

// The limit is exclusive at 20 and works in both directions: 360 and 379 are 19 apart and match,
// 360 and 380 are not a match.
TEST(ProfileMatchScore, ResolutionsWithinNineteenDotsMatch) {
  const std::pair<int, int> same[] = {{360, 379}, {379, 360}, {360, 360}, {600, 581}};
  // The last pair is 4294967295 apart, which does not fit a 32-bit int. A difference wrapped to 1
  // or -1 would pass as a match.
  const std::pair<int, int> differ[] = {
      {360, 380}, {380, 360}, {600, 1200}, {-2147483647 - 1, 2147483647}};
  for (auto [a, b] : same) {
    TProfileSearchInfo w = Wanted(), c = Wanted();
    w.XResolution = a;
    c.XResolution = b;
    EXPECT_EQ(ProfileMatchScore(w, c), 5) << a << " vs " << b;
  }
  // Score 1 means that category, printer and ink set agreed and the resolution was the first
  // difference.
  for (auto [a, b] : differ) {
    TProfileSearchInfo w = Wanted(), c = Wanted();
    w.XResolution = a;
    c.XResolution = b;
    EXPECT_EQ(ProfileMatchScore(w, c), 1) << a << " vs " << b;
  }
}

TEST(FindBestProfile, FirstFileWithTheHighestScoreInCaseFreeNameOrder) {
  kvtest::TempDir dir;
  // Score 4 twice ("b" before "C" without regard to case), score 5 later.
  kvtest::WriteFile(dir / "C_second.icc",
                    Profile("CLR", "VANTOR_TX", 0, 600, "RESIN", "FILM", "X"));
  kvtest::WriteFile(dir / "b_first.icc", Profile("CLR", "VANTOR_TX", 0, 600, "RESIN", "FILM", "Y"));
  // First by name but with ink set 1 instead of 0, so it scores 0 and loses to the two files with
  // 4.
  kvtest::WriteFile(dir / "a_low.icc",
                    Profile("CLR", "VANTOR_TX", 1, 600, "RESIN", "FILM", "NORMAL"));
  // Its content would score 5, but the extension rules it out.
  kvtest::WriteFile(dir / "notes.txt",
                    Profile("CLR", "VANTOR_TX", 0, 600, "RESIN", "FILM", "NORMAL"));
  EXPECT_EQ(FindBestProfile(Wanted(), dir.path()), (dir / "b_first.icc").string());

  // The extension counts in upper case as well. 590 is within 19 of 600, so this file scores 5
  // like the exact E_also.icc, and the tie goes to the earlier name.
  kvtest::WriteFile(dir / "D_best.ICC",
                    Profile("CLR", "VANTOR_TX", 0, 590, "RESIN", "FILM", "NORMAL"));
  kvtest::WriteFile(dir / "E_also.icc",
                    Profile("CLR", "VANTOR_TX", 0, 600, "RESIN", "FILM", "NORMAL"));
  EXPECT_EQ(FindBestProfile(Wanted(), dir.path()), (dir / "D_best.ICC").string());
}

// A score of -1 does not exclude a file: when no candidate fits, the first by name is still
// returned. An empty result therefore means that there was no profile file.
TEST(FindBestProfile, NoMatchGivesTheFirstFileAndNoFileGivesNothing) {
  kvtest::TempDir dir;
  EXPECT_EQ(FindBestProfile(Wanted(), dir.path()), "");
  EXPECT_EQ(FindBestProfile(Wanted(), dir / "missing"), "");
  kvtest::WriteFile(dir / "zeta.icc", Profile("INK", "OTHER", 0, 600, "", "", ""));
  kvtest::WriteFile(dir / "Alpha.icc", Profile("INK", "OTHER", 0, 600, "", "", ""));
  std::filesystem::create_directory(dir / "folder.icc");  // a folder is no profile
  EXPECT_EQ(FindBestProfile(Wanted(), dir.path()), (dir / "Alpha.icc").string());
}

TEST(ProfileSearchInfo, MissingKeysGiveDefaultsAndUcrFollowsTheEngine) {
  // Stands for the engine's black generation, which supplies the UCR values that a profile does
  // not name.
  const TBlackGenSettings current{0.1, 0.2, 0.3, 0.4, 900, 0};
  TProfileSearchInfo s = ReadProfileSearchInfo(ini::IniFile{}, current);
  EXPECT_EQ(s.ProfileCategory, "");
  EXPECT_TRUE(s.GenericProfile);
  EXPECT_EQ(s.OutputCategory, "CUSTOM");
  EXPECT_EQ(s.XResolution, 1);
  EXPECT_EQ(s.YResolution, 1);
  // The UCR points are kept as singles, so the expected value needs the f suffix; the double 0.1
  // would not compare equal.
  EXPECT_EQ(s.UcrX1, 0.1f);
  EXPECT_EQ(s.UcrY2, 0.4f);
  EXPECT_EQ(s.UcrMaxInk, 900);
  EXPECT_EQ(s.UcrMode, 0);
  EXPECT_EQ(s.InkSetNumber, 0);

  // Section names match in any case, and numbers may be hexadecimal: 0x4B0 is 4*256 + 11*16 =
  // 1200.
  ini::IniFile doc = ini::IniFile::Parse(
      "[search info]\nINK_Set=CMYK_OrGrRB_and_a_long_tail\nGeneric_Profile=0\n"
      "[PrintedSettings]\nXResolution=0x4B0\nUCR_X1=0.5\nUCR_MaxInk=765\nInkset=5\n");
  s = ReadProfileSearchInfo(doc, current);
  EXPECT_EQ(s.InkSetName, "CMYK_OrGrRB_and_a_lo");  // cut to 20
  EXPECT_FALSE(s.GenericProfile);
  EXPECT_EQ(s.XResolution, 1200);
  // No YResolution is given, so it follows XResolution.
  EXPECT_EQ(s.YResolution, 1200);
  EXPECT_EQ(s.UcrX1, 0.5f);
  // Keys fall back one by one: UCR_X1 comes from the profile, UCR_Y1 still from the engine.
  EXPECT_EQ(s.UcrY1, 0.2f);
  EXPECT_EQ(s.UcrMaxInk, 765);
  EXPECT_EQ(s.InkSetNumber, 5);
}

// A missing value gets a placeholder instead of dropping its line, so each line keeps its
// position.
TEST(ProfileInfoLines, TwelveLinesWithDefaults) {
  kvtest::TempDir dir;
  auto p = dir / "Film 600.icc";
  kvtest::WriteFile(p, "[Profile Info]\nInk_Set=CMYK\nMedia_Type=Film\nDPI=600x600\n");
  std::vector<std::string> expected = {
      "Desc\tGeneric", "",         "Name\tFilm 600.icc", "Ink\tCMYK", "\tUnknown",
      "\t?",           "\t?",      "Media\tFilm",        "\t?",       "\t?",
      "DPI\tNormal",   "\t600x600"};
  EXPECT_EQ(ProfileInfoLines(p), expected);
}

TEST(ProfileGma, BareNamesLiveInTheHostProfilesFolder) {
  kvtest::TempDir dir;
  SetHostFolder(dir.path().string());
  TGmaRecord w{};
  GmaSetDefaults(w);
  SetShortString(w.Description, "Chosen");
  std::filesystem::create_directory(dir / "Profiles");
  kvtest::WriteFile(dir / "Profiles" / "film.icc", "[Profile Info]\r\nProfile_Desc=Film\r\n");
  EXPECT_TRUE(WriteProfileGma("film.icc", w));
  std::string text = kvtest::ReadFile(dir / "Profiles" / "film.icc");
  // rfind with position 0 tests for a prefix: the existing section stays unchanged in front and
  // the new set follows it.
  EXPECT_EQ(text.rfind("[Profile Info]\r\nProfile_Desc=Film\r\n[GAM_0]\r\nDESC=Chosen\r\n", 0), 0u);
  TGmaRecord r{};
  ReadProfileGma("film.icc", r);
  EXPECT_EQ(GetShortString(r.Description), "Chosen");
  ReadProfileGma((dir / "Profiles" / "film.icc").string(), r);
  EXPECT_EQ(GetShortString(r.Description), "Chosen");
  EXPECT_EQ(ResolveProfileName("x.icc"), dir.path().string() + "/Profiles/x.icc");
  // A backslash marks a folder part too, so a Windows path is kept on other hosts.
  EXPECT_EQ(ResolveProfileName("C:\\Profiles\\x.icc"), "C:\\Profiles\\x.icc");
  // The host folder outlives the test; left set, it would send later bare names to this temporary
  // folder.
  SetHostFolder("");
}

}  // namespace
}  // namespace kv::gamut
