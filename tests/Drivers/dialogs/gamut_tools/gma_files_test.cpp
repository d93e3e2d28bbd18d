/*
 * Checks how gamut mapping settings travel as text: a single setting file, a list of open windows,
 * the clipboard and a section of a printer profile. All start from the same fixed record, but the
 * layouts differ in section names, header position and the lines included. Reading goes through
 * ReadGmaFile, and OpenGmaFile adds the warning for an empty file or the error for another
 * profile. The tests also cover captions, a save that fails and the section names a profile
 * accepts.
 */
#include "Drivers/dialogs/gamut_tools/gma_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/dialogs/gamut_tools/gma_clipboard.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/test_support.h"

namespace kv::dialogs::gamut_tools {
namespace {

// Every field set, so that no default hides in the expected text.
TGmaRecord FixedRecord(const char *description = "Vivid") {
  TGmaRecord r{};
  gamut::GmaSetDefaults(r);
  SetShortString(r.Description, description);
  r.RenderingIntent = 2;
  r.Method = 1;
  const double values[6] = {0.125, 0.85, 0.4, 0.45, 0.5, 0.37};
  for (int i = 0; i < 6; ++i) r.Values[i] = values[i];
  // Ten values per entry in steps of 0.001, so that no two ordinary cells are equal and a swapped
  // row or column shows. Entry 3 starts at 30 / 1000 - 0.05 = -0.02.
  for (int n = 0; n < 12; ++n)
    for (int k = 0; k < 10; ++k) r.Hues[n].HueValues[k] = (n * 10 + k) / 1000.0 - 0.05;
  r.Hues[7].HueValues[0] = 0.4;
  r.Hues[9].HueValues[0] = -0.45;
  // A value that four decimals can't hold, to show the rounding to 0.3333.
  r.Hues[3].HueValues[2] = 1.0 / 3.0;
  r.Disabled = 1;
  return r;
}

// Text after the last CR LF is dropped, so the line counts below also prove that the final line is
// ended.
std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> out;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    out.push_back(text.substr(at, end - at));
  return out;
}

TEST(GmaFile, OneSettingIsTheHeaderAndSectionZeroWithFourDecimals) {
  const std::string text = GmaFileText(FixedRecord(), "TX40 Gloss.icc");
  const auto lines = Lines(text);
  // Three header lines and 17 for the section: its name, DESC, RI#, M#, GMA and twelve H# lines.
  ASSERT_EQ(lines.size(), 20u) << text;
  EXPECT_EQ(lines[0], "[GMA WINDOWS]");
  EXPECT_EQ(lines[1], "PROFILENAME=TX40 Gloss.icc");
  EXPECT_EQ(lines[2], "COUNT=1");
  EXPECT_EQ(lines[3], "[GMW_0]");
  EXPECT_EQ(lines[4], "DESC=Vivid");
  EXPECT_EQ(lines[5], "RI#=2");
  EXPECT_EQ(lines[6], "M#=1");
  EXPECT_EQ(lines[7], "GMA=0.1250,0.8500,0.4000,0.4500,0.5000,0.3700,0");
  EXPECT_EQ(lines[8],
            "H#0=-0.0500,-0.0490,-0.0480,-0.0470,-0.0460,-0.0450,-0.0440,-0.0430,"
            "-0.0420,-0.0410,0");
  EXPECT_EQ(lines[11],
            "H#3=-0.0200,-0.0190,0.3333,-0.0170,-0.0160,-0.0150,-0.0140,-0.0130,"
            "-0.0120,-0.0110,0");
  EXPECT_EQ(lines[19].substr(0, 17), "H#11=0.0600,0.061");
  EXPECT_EQ(text.find("DISSABLED"), std::string::npos);
}

TEST(GmaFile, ReadsBackWhatItWrote) {
  kvtest::TempDir dir;
  const TGmaRecord r = FixedRecord();
  ASSERT_TRUE(SaveGmaFile(dir / "vivid.gma", r, "p.icc"));
  const GmaFileContents back = ReadGmaFile(dir / "vivid.gma");
  EXPECT_EQ(back.profileName, "p.icc");
  ASSERT_EQ(back.records.size(), 1u);
  const TGmaRecord &b = back.records[0];
  EXPECT_EQ(GetShortString(b.Description), "Vivid");
  EXPECT_EQ(b.RenderingIntent, 2);
  EXPECT_EQ(b.Method, 1);
  // These six have at most two or three decimals and come back exactly. The hue values include
  // 1/3, which may be off by half of the last written digit, hence the looser check below.
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(b.Values[i], r.Values[i]) << i;
  for (int n = 0; n < 12; ++n)
    for (int k = 0; k < 10; ++k)
      EXPECT_NEAR(b.Hues[n].HueValues[k], r.Hues[n].HueValues[k], 5e-5) << n << "," << k;
  // The switch is the settings', not the file's.
  EXPECT_EQ(b.Disabled, 0);
}

TEST(WindowList, SectionsNumberFromZeroAndTheHeaderComesLast) {
  const std::vector<TGmaRecord> records{FixedRecord("A [0]"), FixedRecord("B [4]"),
                                        FixedRecord("C [7]")};
  const auto lines = Lines(WindowListText(records, "p.icc"));
  // Each window takes 17 lines, so the sections start at 0, 17 and 34, and the header's three
  // lines follow from 51.
  ASSERT_EQ(lines.size(), 3u * 17 + 3);
  EXPECT_EQ(lines[0], "[GMW_0]");
  EXPECT_EQ(lines[17], "[GMW_1]");
  EXPECT_EQ(lines[18], "DESC=B [4]");
  EXPECT_EQ(lines[34], "[GMW_2]");
  EXPECT_EQ(lines[51], "[GMA WINDOWS]");
  EXPECT_EQ(lines[52], "PROFILENAME=p.icc");
  EXPECT_EQ(lines[53], "COUNT=3");
}

TEST(WindowList, CountIsBoundedByTheSectionsPresent) {
  struct Case {
    const char *text;
    std::size_t records;
  };
  const std::string one = "[GMW_0]\nDESC=a\n", two = one + "[GMW_1]\nDESC=b\n";
  // Reading stops at COUNT or at the first section that is absent, whichever comes first. With
  // COUNT=3 but no GMW_1, only GMW_0 is read, although GMW_2 is there. A negative COUNT or one
  // that is no number means none.
  for (const Case &c :
       {Case{"[GMA WINDOWS]\nCOUNT=0\n[GMW_0]\nDESC=a\n", 0},
        Case{"[GMA WINDOWS]\nCOUNT=-3\n[GMW_0]\nDESC=a\n", 0},
        Case{"[GMA WINDOWS]\nCOUNT=2000000000\n[GMW_0]\nDESC=a\n[GMW_1]\nDESC=b\n", 2},
        Case{"[GMA WINDOWS]\nCOUNT=3\n[GMW_0]\nDESC=a\n[GMW_2]\nDESC=c\n", 1},
        Case{"[GMA WINDOWS]\nCOUNT=1\n[GMW_0]\nDESC=a\n[GMW_1]\nDESC=b\n", 1},
        Case{"[GMA WINDOWS]\nCOUNT=x\n[GMW_0]\nDESC=a\n", 0}, Case{"", 0}}) {
    const auto got = ReadGmaFile(ini::IniFile::Parse(c.text));
    EXPECT_EQ(got.records.size(), c.records) << c.text;
  }
}

TEST(WindowList, SavingReplacesTheFileAndAFailedSaveKeepsTheOldList) {
  kvtest::TempDir dir;
  const auto path = dir / "list.gmw";
  ASSERT_TRUE(SaveWindowList(path, {FixedRecord("a"), FixedRecord("b")}, "p.icc"));
  ASSERT_TRUE(SaveWindowList(path, {FixedRecord("c")}, "p.icc"));
  auto got = ReadGmaFile(path);
  ASSERT_EQ(got.records.size(), 1u);
  EXPECT_EQ(GetShortString(got.records[0].Description), "c");
  // The shorter list must leave nothing of the longer one behind, not even a section that COUNT no
  // longer reaches.
  EXPECT_FALSE(ini::IniFile::Load(path).HasSection("GMW_1"));

  // A folder that takes no new file: the save fails and the list stays.
  if (::geteuid() != 0) {
    // Mode 0500 stops new files in the folder, though the list itself could still be opened for
    // writing. Root ignores such modes, so the check is skipped for it. Mode 0700 is put back so
    // that the folder can be changed again.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);
    EXPECT_FALSE(SaveWindowList(path, {FixedRecord("d"), FixedRecord("e")}, "p.icc"));
    ::chmod(dir.path().c_str(), 0700);
    got = ReadGmaFile(path);
    ASSERT_EQ(got.records.size(), 1u);
    EXPECT_EQ(GetShortString(got.records[0].Description), "c");
  }
}

TEST(GmaFile, AnotherProfileIsNamedInTheMessage) {
  // File names are compared without regard to case. The last argument only chooses the wording,
  // for one setting or for a window list.
  EXPECT_FALSE(OtherProfileMessage("Gloss.ICC", "gloss.icc", false).has_value());
  EXPECT_EQ(OtherProfileMessage("a.icc", "b.icc", false),
            "This GMA file was created for a different profile!\r\ra.icc\rb.icc");
  EXPECT_EQ(OtherProfileMessage("a.icc", "b.icc", true),
            "These GMA Windows where created for a different profile!\r\ra.icc\rb.icc");
}

TEST(GmaFile, OpeningWarnsOfEmptyFilesAndLoadsAnotherProfilesAfterTheError) {
  kvtest::TempDir dir;
  ASSERT_TRUE(SaveWindowList(dir / "two.gmw", {FixedRecord("a"), FixedRecord("b")}, "Gloss.icc"));
  kvtest::WriteFile(dir / "empty.gmw", "[GMA WINDOWS]\r\nPROFILENAME=Gloss.icc\r\nCOUNT=0\r\n");
  struct Case {
    const char *file, *profile;
    bool windows;
    std::size_t records;
    const char *warning, *errorStart;
  };
  // Another profile is reported, yet the records still load. Opened as a single setting, a list of
  // two gives only its first record. An empty file gives the warning alone, even when its profile
  // differs too, and a missing file counts as empty.
  for (const Case &c :
       {Case{"two.gmw", "gloss.ICC", true, 2, nullptr, nullptr},
        Case{"two.gmw", "Matte.icc", true, 2, nullptr, "These GMA Windows where created"},
        Case{"two.gmw", "Matte.icc", false, 1, nullptr, "This GMA file was created"},
        Case{"empty.gmw", "Gloss.icc", true, 0, "This file does not contain any GMA Windows",
             nullptr},
        Case{"empty.gmw", "Matte.icc", false, 0, "This file does not contain any GMA Data",
             nullptr},
        Case{"missing.gma", "Gloss.icc", false, 0, "This file does not contain any GMA Data",
             nullptr}}) {
    const OpenedGmaFile o = OpenGmaFile(dir / c.file, c.profile, c.windows);
    EXPECT_EQ(o.records.size(), c.records) << c.file << " " << c.profile;
    EXPECT_EQ(o.warning.has_value(), c.warning != nullptr) << c.file;
    if (c.warning && o.warning) {
      EXPECT_EQ(*o.warning, c.warning);
    }
    EXPECT_EQ(o.error.has_value(), c.errorStart != nullptr) << c.file << " " << c.profile;
    if (c.errorStart && o.error) {
      EXPECT_EQ(o.error->rfind(c.errorStart, 0), 0u) << *o.error;
    }
  }
}

TEST(GmaWindows, CaptionsCountTheWindowsBeforeAndFitFortyCharacters) {
  struct Case {
    const char *description;
    int before;
    const char *caption;
  };
  // An old number is cut off at the first bracket before the new one is added, so captions don't
  // grow. The long description has 39 characters, which leaves room for only the space of " [12]".
  for (const Case &c : {Case{"Vivid", 0, "Vivid [0]"}, Case{"Vivid [0]", 1, "Vivid [1]"},
                        Case{"Vivid [1]", 2, "Vivid [2]"}, Case{"", 3, " [3]"},
                        Case{"A description of exactly forty chars ok", 12,
                             "A description of exactly forty chars ok "},
                        Case{"Photo [x] [y]", 5, "Photo [5]"}})
    EXPECT_EQ(WindowCaption(c.description, c.before), c.caption) << c.description;
  EXPECT_EQ(DescriptionFromFileName("/x/My Setting.gma"), "My Setting");
  EXPECT_EQ(DescriptionFromFileName("/x/" + std::string(60, 'n') + ".gma").size(), 40u);
}

TEST(GmaClipboard, TheTextIsHeadedGmaZeroWithCrLfLines) {
  const std::string text = GmaClipboardText(FixedRecord());
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(text.substr(0, 9), "[GMA_0]\r\n");
  EXPECT_EQ(lines[1], "DESC=Vivid");
  EXPECT_EQ(lines[2], "RI#=2");
  EXPECT_EQ(lines[3], "GMA=0.1250,0.8500,0.4000,0.4500,0.5000,0.3700,0");
  EXPECT_EQ(lines[11],
            "H#7=0.4000,0.0210,0.0220,0.0230,0.0240,0.0250,0.0260,0.0270,0.0280,"
            "0.0290,0");
  EXPECT_EQ(lines[15].substr(0, 5), "H#11=");
  EXPECT_EQ(text.substr(text.size() - 4), ",0\r\n");
  EXPECT_EQ(text.find("M#"), std::string::npos);
  EXPECT_EQ(text.find('\n', 0), 8u);  // no bare LF anywhere before a CR
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    EXPECT_EQ(text[at - 1], '\r');
}

TEST(GmaToProfile, OnlySectionsGmaZeroToTwentyAreWritten) {
  struct Case {
    const char *section;
    int number;  // -1: refused
  };
  // Case and surrounding blanks don't matter, but the number must be plain digits from 0 to 20,
  // without a sign, a leading zero or anything after it.
  for (const Case &c : {Case{"GMA_0", 0}, Case{"gma_9", 9}, Case{"GMA_20", 20}, Case{" GMA_3 ", 3},
                        Case{"GMA_21", -1}, Case{"GMA_-1", -1}, Case{"GMA_01", -1},
                        Case{"GMA_", -1}, Case{"GAM_0", -1}, Case{"WhitePoint", -1},
                        Case{"GMA_1x", -1}, Case{"GMA_100", -1}, Case{"", -1}}) {
    const auto n = WritableGmaSection(c.section);
    if (c.number < 0)
      EXPECT_FALSE(n.has_value()) << c.section;
    else
      EXPECT_EQ(n, c.number) << c.section;
  }

  kvtest::TempDir dir;
  const std::string profile = (dir / "p.icc").string();
  kvtest::WriteFile(profile, "[WhitePoint]\r\nXn=0.96\r\n");
  TGmaRecord r = FixedRecord();
  EXPECT_FALSE(WriteGmaToProfile(r, "x", 1, "WhitePoint", profile));
  // A refused section leaves the profile byte for byte as it was.
  EXPECT_EQ(kvtest::ReadFile(profile), "[WhitePoint]\r\nXn=0.96\r\n");
  ASSERT_TRUE(WriteGmaToProfile(r, std::string(50, 'd'), 3, "gma_4", profile));
  const ini::IniFile doc = ini::IniFile::Load(profile);
  // The lower-case name lands in GMA_4, the description is cut to 40 characters and the
  // neighbouring section survives.
  EXPECT_EQ(doc.ReadString("GMA_4", "DESC", ""), std::string(40, 'd'));
  EXPECT_EQ(doc.ReadInteger("GMA_4", "RI#", -1), 3);
  EXPECT_EQ(doc.ReadString("WhitePoint", "Xn", ""), "0.96");
  // The caller's record takes on the new intent as well. It was 2 before the write.
  EXPECT_EQ(r.RenderingIntent, 3);
}

}  // namespace
}  // namespace kv::dialogs::gamut_tools
