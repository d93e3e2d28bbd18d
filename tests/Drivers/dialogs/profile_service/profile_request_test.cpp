// The profile request's record and files: the 861-byte details, the 3,197-
// byte data file and its name, the part 1 profile check, the submission
// file, the info table and the request mail.
#include "Drivers/dialogs/profile_service/profile_request.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/dialogs/profile_service/builtin_swatches.h"
#include "Drivers/dialogs/profile_service/upload_mail.h"
#include "Drivers/print_core/common/base64.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "support/test_support.h"

namespace kv::dialogs::profile_service {
namespace {

// Preset 0 supplies the printer model and the ink set's name that the tests look for. The media
// code fills its field to the last character.
ProfileSheetInfo Sample() {
  ProfileSheetInfo info = PresetProfileSheetInfo(0);
  info[kBusinessName] = "Acme Signs";
  info[kEmail] = "ops@acme.example";
  info[kMediaCode] = std::string(40, 'x');
  return info;
}

TDriverSettings Settings() {
  // Zeroed before the reset, so that two calls encode to the same bytes. Tests that compare data
  // file names across calls rely on it, as the name is a hash of those bytes.
  TDriverSettings s{};
  ResetSettings(s);
  return s;
}

// The record is 21 slots of 41 bytes, a length byte and then 40 characters, so slot n starts at 41
// * n: the model in slot 8 at 328, the ink set in slot 12 at 492, the last slot at 820. Inserting
// a field would shift the ones after it and change the length of 861.
TEST(ProfileSheetInfo, StoresTwentyOneFortyCharacterFieldsAndReadsThemBack) {
  ProfileSheetInfo info = Sample();
  info[kContact] = std::string(50, 'c');  // cut to 40
  const auto bytes = EncodeProfileSheetInfo(info);
  ASSERT_EQ(bytes.size(), 861u);
  EXPECT_EQ(bytes[0], 10);  // "Acme Signs"
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 11), "Acme Signs");
  EXPECT_EQ(bytes[11], 0);  // bytes after a text are zero
  EXPECT_EQ(bytes[41], 40);
  EXPECT_EQ(bytes[328], 17);  // the printer model at offset 328
  EXPECT_EQ(std::string(bytes.begin() + 329, bytes.begin() + 346), "Vantor TX40 V2.10");
  EXPECT_EQ(bytes[492], 4);  // the ink set's name, "CMYK"
  EXPECT_EQ(bytes[820], 40);
  ProfileSheetInfo back = DecodeProfileSheetInfo(bytes.data());
  info[kContact].resize(40);
  EXPECT_EQ(back, info);
  // A damaged length byte reads as 40.
  auto damaged = bytes;
  // 200 is more than a slot can hold and would run on into the next slots. The decoder limits it
  // to 40, so the text that comes back includes the zero bytes after "Acme Signs".
  damaged[0] = 200;
  EXPECT_EQ(DecodeProfileSheetInfo(damaged.data())[kBusinessName].size(), 40u);
}

TEST(DataFile, HoldsTheDetailsThenTheSettingsAndIsNamedAfterItsHash) {
  const TDriverSettings s = Settings();
  const auto bytes = EncodeDataFile(Sample(), s);
  ASSERT_EQ(bytes.size(), 3197u);
  const auto settings = EncodeSettings(s);
  EXPECT_TRUE(std::equal(settings.begin(), settings.end(), bytes.begin() + 861));
  // The hash starts at 0 and takes h * 131 + byte for each byte in unsigned 32-bit arithmetic: {1,
  // 2} gives 1 * 131 + 2 = 133. Five bytes of 0xFF pass 2^32, so they settle the wrap-around, and
  // also that bytes count as 0 to 255 and not as negative numbers.
  EXPECT_EQ(SheetHash(std::vector<std::uint8_t>{}), 0u);
  EXPECT_EQ(SheetHash(std::vector<std::uint8_t>{1, 2}), 131u + 2);
  EXPECT_EQ(SheetHash(std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
            ((((255u * 131 + 255) * 131 + 255) * 131 + 255) * 131 + 255));
  const std::string name = DataFileName(bytes);
  char expected[32];
  // Eight upper-case hex digits padded with zeros: a hash of 0x12ABCD gives VANTOR_TX0012ABCD.tmp.
  std::snprintf(expected, sizeof expected, "VANTOR_TX%08X.tmp", SheetHash(bytes));
  EXPECT_EQ(name, expected);
  // Any change of a detail or a setting names another file.
  ProfileSheetInfo other = Sample();
  other[kPhone] = "1";
  EXPECT_NE(DataFileName(EncodeDataFile(other, s)), name);
  TDriverSettings t = s;
  t.ResolutionY = 1200;
  EXPECT_NE(DataFileName(EncodeDataFile(Sample(), t)), name);
}

TEST(DataFile, IsReadOnlyWhenWholeAndOfThisDriver) {
  const auto good = EncodeDataFile(Sample(), Settings());
  auto read = DecodeDataFile(good);
  ASSERT_TRUE(std::holds_alternative<DataFileContent>(read));
  EXPECT_EQ(std::get<DataFileContent>(read).info, Sample());
  EXPECT_EQ(std::get<DataFileContent>(read).settings.ResolutionX, Settings().ResolutionX);

  std::vector<std::uint8_t> shorter(good.begin(), good.end() - 1);
  EXPECT_TRUE(std::holds_alternative<std::string>(DecodeDataFile(shorter)));
  auto foreign = good;
  // 861 skips the details. Flipping bit 0x20 changes just the letter's case, so the signature has
  // to match exactly.
  foreign[861 + 5] ^= 0x20;  // a letter of the signature
  EXPECT_TRUE(std::holds_alternative<std::string>(DecodeDataFile(foreign)));
  // A settings string with a damaged length is clamped to its field.
  auto damaged = good;
  damaged[861 + 40] = 200;  // the header text's length byte (capacity 40)
  auto clamped = DecodeDataFile(damaged);
  ASSERT_TRUE(std::holds_alternative<DataFileContent>(clamped));
  // Element 0 of a settings string is its length, so the 200 has come back as the field's
  // capacity. The file as a whole is still accepted, unlike one with a changed signature.
  EXPECT_EQ(std::get<DataFileContent>(clamped).settings.Header[0], 40);

  kvtest::TempDir dir;
  std::string error;
  auto path = WriteDataFile(dir.path(), Sample(), Settings(), &error);
  ASSERT_TRUE(path.has_value()) << error;
  EXPECT_EQ(path->filename().string(), DataFileName(good));
  EXPECT_TRUE(std::holds_alternative<DataFileContent>(ReadDataFile(*path)));
  kvtest::WriteFile(dir / "big.tmp", std::string(3198, 'x'));
  EXPECT_TRUE(std::holds_alternative<std::string>(ReadDataFile(dir / "big.tmp")));
}

TEST(Part1Profile, MustBeATonecurveProfileNamingADataFileInTheFolder) {
  kvtest::TempDir dir;
  // The zeros carry no signature, yet the good cases below pass: this check settles that the named
  // file is there, and judging its content is left to DecodeDataFile.
  kvtest::WriteFile(dir / "VANTOR_TX00000001.tmp", std::string(3197, '\0'));
  struct Case {
    const char *name;
    std::string text;
    std::string result;  // the data file's name, or the message
  };
  const std::string missing =
      std::string(kUnableToLocate) + (dir / "VANTOR_TX00000002.tmp").string();
  for (const Case &c : {
           Case{"good",
                "[Search Info]\nProfile_Catagory=TRC\n[Lookup "
                "Tables]\nTempData=VANTOR_TX00000001.tmp\n",
                "VANTOR_TX00000001.tmp"},
           Case{"folders before the name are dropped",
                "[Search Info]\nProfile_Catagory=TRC\n[Lookup "
                "Tables]\nTempData=..\\..\\etc\\VANTOR_TX00000001.tmp\n",
                "VANTOR_TX00000001.tmp"},
           Case{"not a tone-curve profile", "[Search Info]\nProfile_Catagory=CLR\n", kNotPart1},
           Case{"case counts", "[Search Info]\nProfile_Catagory=trc\n", kNotPart1},
           Case{"no such data file",
                "[Search Info]\nProfile_Catagory=TRC\n[Lookup "
                "Tables]\nTempData=VANTOR_TX00000002.tmp\n",
                missing},
       }) {
    SCOPED_TRACE(c.name);
    kvtest::WriteFile(dir / "p.icc", c.text);
    // Backslashes are not separators to std::filesystem on POSIX, so the check itself has to cut
    // the folders off the TempData value. What remains is looked up in the folder given as the
    // second argument.
    auto r = CheckPart1Profile(dir / "p.icc", dir.path());
    if (auto *p = std::get_if<Part1Profile>(&r))
      EXPECT_EQ(p->dataFile.filename().string(), c.result);
    else
      EXPECT_EQ(std::get<std::string>(r), c.result);
  }
}

TEST(Submission, AppendsTheProfileWithCrLfLines) {
  DataFileContent d{Sample(), Settings()};
  const auto bytes = EncodeSubmission(d, "[A]\nx=1\r\ny=2");
  // Three lines of three characters, each with CR LF, make 3 * 5 = 15. The bare LF gains a CR, the
  // existing CR LF is not doubled, and the last line gets the ending it lacked.
  ASSERT_EQ(bytes.size(), 3197u + 15);
  EXPECT_EQ(std::string(bytes.begin() + 3197, bytes.end()), "[A]\r\nx=1\r\ny=2\r\n");
  EXPECT_EQ(SubmissionFileName("VANTOR_TX0012ABCD.tmp"), "ProfileInfo_VANTOR_TX0012ABCD.BIN");
}

TEST(InfoTable, TenRowsOfTwoFortyThreeCharacterCells) {
  const auto lines = InfoTableLines(Sample());
  ASSERT_EQ(lines.size(), 10u);
  for (const auto &l : lines) EXPECT_EQ(l.size(), 86u);
  // A cell is a two-letter label, a colon, the value and a comma, filled up with spaces: 3 + 17 +
  // 1 = 21 characters, and 22 spaces make 43.
  EXPECT_EQ(lines[0].substr(0, 43), "PM:Vantor TX40 V2.10," + std::string(22, ' '));
  EXPECT_EQ(lines[0].substr(43, 4), "IT:,");
  EXPECT_EQ(lines[5].substr(43), std::string(43, ' '));  // A2 has no right cell
  // Forty characters leave no room for the comma.
  EXPECT_EQ(lines[9].substr(43), "MC:" + std::string(40, 'x'));
  const auto cells = InfoTableCells(Sample());
  EXPECT_EQ(cells[2].first, "BN:Acme Signs");
  EXPECT_EQ(cells[5].second, "");
}

TEST(BuiltinSwatches, LayOutTheRampsAndCombinationsWithTheInkLimit) {
  const auto &l = BuiltinSwatches();
  ASSERT_EQ(l.size(), kBuiltinSwatchCount);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[1], kPaperLine);
  // A swatch line starts with six ink amounts, two hex digits and a comma apiece, hence the 18
  // characters compared.
  EXPECT_EQ(l[2].substr(0, 18), "0F,00,00,00,00,00,");
  EXPECT_EQ(l[17].substr(0, 18), "FF,00,00,00,00,00,");
  EXPECT_EQ(l[18], kSpacerLine);
  EXPECT_EQ(l[35].substr(0, 18), "00,FF,00,00,00,00,");
  EXPECT_EQ(l[125].substr(0, 18), "00,FF,FF,00,00,00,");
  for (int i = 162; i <= 180; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i)], kSpacerLine);
  struct Case {
    std::size_t line;
    const char *inks;
  };
  // The inks may add up to three full ones, 3 * 255 = 765. The first ink keeps its amount and the
  // others shrink in proportion to fit the rest: (FF, FF, FF, 60) leaves 510 for 255 + 255 + 96 =
  // 606, so FF becomes 255 * 510 / 606 = 214 (D6) and 60 becomes 80 (50), both rounded down.
  for (const Case &c : {Case{181 + 2 + 3 * 1, "FF,60,00,00,00,00,"},
                        Case{234, "FF,D6,D6,50,00,00,"},  // (FF, FF, FF, 60) limited
                        Case{260, "60,DF,DF,DF,00,00,"}, Case{261, "FF,AA,AA,AA,00,00,"},
                        Case{271 + 15, "FF,AA,AA,AA,00,00,"}, Case{287, "00,00,00,00,FF,00,"},
                        Case{303 + 2, "00,FF,00,00,00,FF,"}, Case{334, "FF,66,66,66,66,66,"}}) {
    EXPECT_EQ(l[c.line].substr(0, 18), c.inks) << "line " << c.line;
  }
}

TEST(UploadMail, IsAStandardMessageWithCrLfLinesADateAndTheAttachment) {
  UploadMail m;
  m.sender = "Acme Signs <ops@acme.example>";
  m.to = "profiles@service.example";
  m.body = "line one\r\nline two\r\n";
  m.attachmentName = "ProfileInfo_VANTOR_TX0000002A.BIN";
  for (int i = 0; i < 50; ++i) m.attachment.push_back(static_cast<std::uint8_t>(i));
  const std::time_t when = 1798114800;  // a Thursday
  const std::string t = FormatUploadMail(m, when);
  // Every line ends in CR LF, none in a bare CR or LF.
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n') {
      // Guards the look back at t[i - 1]: a message that began with LF would stop the test here
      // instead of reading before the text.
      ASSERT_GT(i, 0u);
      EXPECT_EQ(t[i - 1], '\r') << i;
    }
    if (t[i] == '\r') {
      ASSERT_LT(i + 1, t.size());
      EXPECT_EQ(t[i + 1], '\n') << i;
    }
  }
  // rfind with position 0 can match nowhere but at the start, so this asks whether the message
  // begins with these four headers in this order.
  EXPECT_EQ(t.rfind("From: Acme Signs <ops@acme.example>\r\nTo: <profiles@service.example>\r\n"
                    "Subject: Profile Upload Acme Signs <ops@acme.example>\r\nDate: " +
                        MailDate(when) + "\r\n",
                    0),
            0u);
  EXPECT_NE(MailDate(when).find("2026"), std::string::npos);
  // A blank line parts the headers from the body. The body's own CR LF is followed by one more,
  // which in MIME belongs to the boundary line after it and not to the text.
  EXPECT_NE(t.find("\r\n\r\nline one\r\nline two\r\n\r\n--"), std::string::npos);
  EXPECT_NE(t.find("\tfilename=\"ProfileInfo_VANTOR_TX0000002A.BIN\"\r\n\r\n"), std::string::npos);
  // 45 bytes to a 60-character line, then the rest.
  EXPECT_NE(t.find("\r\n" + Base64Encode(std::span(m.attachment).subspan(0, 45)) + "\r\n" +
                   Base64Encode(std::span(m.attachment).subspan(45)) + "\r\n--" +
                   std::string(kMailBoundary) + "--\r\n"),
            std::string::npos);
  // The arguments stay separate strings, so the space in the attachment's path needs no quoting.
  // The address comes last.
  const auto args = XdgEmailArguments("Acme", "to@x.example", "b", "/tmp/a b.BIN");
  EXPECT_EQ(args,
            (std::vector<std::string>{"xdg-email", "--subject", "Profile Upload Acme", "--body",
                                      "b", "--attach", "/tmp/a b.BIN", "to@x.example"}));
}

}  // namespace
}  // namespace kv::dialogs::profile_service
