/*
 * Checks an INI document that is read, changed and written back while the lines it does not touch
 * stay as they were. Parse builds the document from text, the Read calls look up values with a
 * fallback, and the Write calls change the text that Text returns. Names match without regard to
 * case and the first of several equal names wins, for reading, writing and erasing alike. The last
 * tests go through files, including one that does not exist yet.
 */
#include "Drivers/print_core/ini/ini_file.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kv::ini {
namespace {

// Holds the awkward cases on purpose: blanks around a value, a repeated key and a repeated section
// that differ only in case, and a hexadecimal number.
constexpr std::string_view kProfile =
    "; written by the profile compiler\r\n"
    "[Profile Info]\r\n"
    "Profile_Desc = Gloss film  \r\n"
    "Ink_Set=CMYK\r\n"
    "\r\n"
    "[PrintedSettings]\r\n"
    "XResolution=600\r\n"
    "UCR_MaxInk=0x3FC\r\n"
    "UCR_X1=0.25\r\n"
    "xresolution=300\r\n"
    "\r\n"
    "[printedsettings]\r\n"
    "Inkset=5\r\n";

TEST(IniFile, LooksUpSectionsAndKeysWithoutRegardToCase) {
  IniFile doc = IniFile::Parse(kProfile);
  // The blanks after the equals sign and at the end of the line are not part of the value.
  EXPECT_EQ(doc.ReadString("PROFILE INFO", "profile_desc", "x"), "Gloss film");
  EXPECT_EQ(doc.ReadString("profile info", "INK_SET", "x"), "CMYK");
  EXPECT_TRUE(doc.HasSection("printedSETTINGS"));
  EXPECT_FALSE(doc.HasSection("Curves"));
  EXPECT_EQ(doc.ReadString("Curves", "Black", "fallback"), "fallback");
  EXPECT_EQ(doc.ReadString("Profile Info", "Media_Type", "Unknown"), "Unknown");
}

TEST(IniFile, FirstOccurrenceWins) {
  IniFile doc = IniFile::Parse(kProfile);
  // The second "xresolution" of the section and the second section of the
  // same name are both shadowed.
  EXPECT_EQ(doc.ReadInteger("PrintedSettings", "XResolution", 1), 600);
  // Inkset stands only in the second section of that name, so the fallback -1 comes back instead
  // of 5.
  EXPECT_EQ(doc.ReadInteger("PrintedSettings", "Inkset", -1), -1);
  // A repeated key is listed once, in the spelling of its first line.
  EXPECT_EQ(doc.Keys("printedsettings"),
            (std::vector<std::string>{"XResolution", "UCR_MaxInk", "UCR_X1"}));
  EXPECT_EQ(doc.Sections(), (std::vector<std::string>{"Profile Info", "PrintedSettings"}));
}

TEST(IniFile, ParsesIntegersFloatsAndBooleans) {
  struct Case {
    const char *text;
    std::optional<std::int32_t> integer;
    std::optional<double> real;
  };
  // Hexadecimal integers may fill all 32 bits, so 0xFFFFFFFF reads as -1, while 0x100000000 needs
  // 33 bits and is refused. Decimal 2147483648 is one above the largest int32, so only the float
  // form takes it. Text must match as a whole: 12abc is not read as 12.
  const Case cases[] = {
      {"1020", 1020, 1020.0},
      {"0x3FC", 1020, std::nullopt},
      {"0X3fc", 1020, std::nullopt},
      {"-17", -17, -17.0},
      {"0xFFFFFFFF", -1, std::nullopt},
      {"0x100000000", std::nullopt, std::nullopt},
      {"2147483648", std::nullopt, 2147483648.0},
      {" 42 ", 42, 42.0},
      {"0.85", std::nullopt, 0.85},
      {"210,6", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, 1000.0},
      {"12abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"0x", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ParseInteger(c.text), c.integer) << c.text;
    EXPECT_EQ(ParseFloat(c.text), c.real) << c.text;
  }
  IniFile doc = IniFile::Parse("[B]\nyes=Yes\noff=0\nt=TRUE\nbad=maybe\nhex=0x10\nf=0.5\n");
  EXPECT_TRUE(doc.ReadBool("b", "yes", false));
  EXPECT_FALSE(doc.ReadBool("b", "off", true));
  EXPECT_TRUE(doc.ReadBool("b", "t", false));
  // An unknown word returns the fallback; asking with true and then false shows that it is not a
  // fixed answer.
  EXPECT_TRUE(doc.ReadBool("b", "bad", true));
  EXPECT_FALSE(doc.ReadBool("b", "bad", false));
  EXPECT_EQ(doc.ReadInteger("b", "hex", 0), 16);
  // 0.5 is not rounded or cut to an integer, so the fallback 7 is returned.
  EXPECT_EQ(doc.ReadInteger("b", "f", 7), 7);
  EXPECT_DOUBLE_EQ(doc.ReadFloat("b", "f", 0), 0.5);
  EXPECT_DOUBLE_EQ(doc.ReadFloat("b", "bad", 2.5), 2.5);
}

TEST(IniFile, FormatsNumbersInGeneralForm) {
  EXPECT_EQ(FormatGeneral(320.0), "320");
  EXPECT_EQ(FormatGeneral(0.85), "0.85");
  // The sum is really 0.30000000000000004 in a double; the short form hides that tail.
  EXPECT_EQ(FormatGeneral(0.1 + 0.2), "0.3");
  EXPECT_EQ(FormatGeneral(-0.0), "0");
  EXPECT_EQ(FormatGeneral(211.0), "211");
}

TEST(IniFile, WritesInPlaceAndKeepsEveryOtherLine) {
  IniFile doc = IniFile::Parse(kProfile);
  // The write changes the first XResolution line and keeps its spelling; the shadowed
  // xresolution=300 below it stays.
  doc.WriteInteger("PRINTEDSETTINGS", "xresolution", 1200);  // existing key: same line
  // The new line goes after Ink_Set and before the blank line, so the gap between the sections is
  // kept.
  doc.WriteFloat("Profile Info", "Gamma", 0.38);             // new key: after the last key
  doc.WriteString("GAM_0", "DESC", "Photo");                 // new section: appended
  EXPECT_EQ(doc.Text(),
            "; written by the profile compiler\r\n"
            "[Profile Info]\r\n"
            "Profile_Desc = Gloss film  \r\n"
            "Ink_Set=CMYK\r\n"
            "Gamma=0.38\r\n"
            "\r\n"
            "[PrintedSettings]\r\n"
            "XResolution=1200\r\n"
            "UCR_MaxInk=0x3FC\r\n"
            "UCR_X1=0.25\r\n"
            "xresolution=300\r\n"
            "\r\n"
            "[printedsettings]\r\n"
            "Inkset=5\r\n"
            "[GAM_0]\r\n"
            "DESC=Photo\r\n");
  EXPECT_EQ(doc.ReadString("gam_0", "desc", ""), "Photo");
  EXPECT_DOUBLE_EQ(doc.ReadFloat("Profile Info", "gamma", 0), 0.38);
  // The index follows the writes: a rewrite finds the line it just added.
  doc.WriteString("Profile Info", "GAMMA", "0.5");
  // Had the write added a second Gamma line, the first would win on parsing and 0.38 would come
  // back.
  EXPECT_EQ(IniFile::Parse(doc.Text()).ReadString("Profile Info", "Gamma", ""), "0.5");
}

TEST(IniFile, KeepsLineEndingsAndAMissingFinalNewline) {
  IniFile doc = IniFile::Parse("[A]\nk=1");
  doc.WriteString("A", "k", "2");
  EXPECT_EQ(doc.Text(), "[A]\nk=2");
  // The added line uses the document's own line ending, and the text still ends without one.
  doc.WriteString("A", "j", "3");
  EXPECT_EQ(doc.Text(), "[A]\nk=2\nj=3");
  // A new section must start on its own line, so the missing newline is added first.
  doc.WriteString("B", "x", "y");
  EXPECT_EQ(doc.Text(), "[A]\nk=2\nj=3\n[B]\nx=y\n");
}

TEST(IniFile, EraseSectionRemovesOnlyTheFirstOfThatName) {
  IniFile doc = IniFile::Parse("[GBD]\nCOUNT=2\n[Other]\na=1\n[gbd]\nCOUNT=9\n");
  doc.EraseSection("gbd");
  EXPECT_EQ(doc.Text(), "[Other]\na=1\n[gbd]\nCOUNT=9\n");
  // With the first section gone, the second one of that name is no longer shadowed and its 9 is
  // found.
  EXPECT_EQ(doc.ReadInteger("GBD", "count", 0), 9);
  EXPECT_EQ(doc.ReadString("other", "a", ""), "1");
}

TEST(IniFile, MissingFileReadsAsEmptyAndWriteCreatesIt) {
  kvtest::TempDir dir;
  auto path = dir / "new.icc";
  EXPECT_EQ(ReadIniString(path, "GAM_0", "DESC", "UNTITLED"), "UNTITLED");
  IniFile missing = IniFile::Load(path);
  EXPECT_TRUE(missing.Sections().empty());
  EXPECT_EQ(missing.Text(), "");
  ASSERT_TRUE(WriteIniString(path, "ADDRESS", "@GMA_LOAD_PROFILE", "00000000DEADBEEF"));
  // The second call must load what the first one saved and add to the same section, not replace
  // the file.
  ASSERT_TRUE(WriteIniString(path, "ADDRESS", "Other", "1"));
  // A file created from nothing gets CRLF line endings.
  EXPECT_EQ(kvtest::ReadFile(path),
            "[ADDRESS]\r\n@GMA_LOAD_PROFILE=00000000DEADBEEF\r\nOther=1\r\n");
  // No temporary file is left beside the saved one.
  int files = 0;
  for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
  // A folder that does not exist cannot take the file: the save reports it.
  EXPECT_FALSE(WriteIniString(dir / "no/such/folder/x.ini", "A", "b", "c"));
}

TEST(IniFile, BomAndBlankOnlyLinesDoNotHideTheFirstSection) {
  IniFile doc = IniFile::Parse("\xEF\xBB\xBF[Search Info]\r\n  PRN_Catagory =  VANTOR_TX\r\n");
  EXPECT_EQ(doc.ReadString("Search Info", "PRN_Catagory", ""), "VANTOR_TX");
  // The byte order mark and the leading blanks are skipped in lookups but stay in the text.
  EXPECT_EQ(doc.Text(), "\xEF\xBB\xBF[Search Info]\r\n  PRN_Catagory =  VANTOR_TX\r\n");
}

}  // namespace
}  // namespace kv::ini
