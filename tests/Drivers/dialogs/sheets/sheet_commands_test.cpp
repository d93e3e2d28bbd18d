// The commands over a stand-in for the job calls: which jobs they print,
// what they ask, and what a failed or cancelled print leaves undone.
#include "Drivers/dialogs/sheets/sheet_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/dialogs/profile_service/profile_commands.h"
#include "Drivers/dialogs/profile_service/profile_request.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/fresh_colour_engine.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv::dialogs::sheets {
namespace {

namespace ps = kv::dialogs::profile_service;

// Every call succeeds; a job can be made to end cancelled.
class CountingCalls final : public kv::sheets::JobCalls {
 public:
  // Each entry joins the job name, the profile and the output file with blanks, the last two read
  // from the driver settings while the job is being prepared. It therefore shows what the settings
  // held during the print, even when they are put back later. With no output file the entry ends
  // in a blank.
  std::vector<std::string> prepared;  // job name and profile at each preparation
  bool cancel = false;
  TJobRecord ResetJobRecord() override {
    TJobRecord r{};
    r.RibbonPasses = 1;
    r.ResolutionX = r.ResolutionY = 100;
    return r;
  }
  bool Prepare(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
               const std::string &name) override {
    prepared.push_back(name + " " + GetShortString(Driver().Settings.ProfileName) + " " +
                       GetShortString(Driver().Settings.OutputFile));
    // False reports success here, as it does in StartDoc, PrintRow and SixInkRow.
    return false;
  }
  std::int32_t OpenPrinter() override { return 0; }
  bool StartDoc(const std::string &) override { return false; }
  std::int32_t StartPage(std::int32_t) override { return 0; }
  bool PrintRow(const std::uint8_t *, const std::uint8_t *, const std::uint8_t *,
                const std::uint8_t *, std::int32_t, std::int32_t, std::int32_t) override {
    return false;
  }
  bool SixInkRow(const std::uint8_t *, const std::uint8_t *, std::int32_t, std::int32_t) override {
    return false;
  }
  void EndPage() override {}
  void EndDoc() override {}
  void ClosePrinter() override {}
  void Finalize() override {}
  // The flag is read at each call, so a test can switch between cancelled and finished prints on
  // the same object.
  std::int32_t Status() override { return cancel ? 1 : 0; }
  bool EngineFailed() override { return false; }
};

// Runs the sheet commands against the process-wide driver settings, with the job calls recorded.
// options_ points at calls_, which is declared first and so outlives it.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings(Driver().Settings);
    // A known profile name lets a test tell whether a command that borrows the setting has put it
    // back.
    SetShortString(Driver().Settings.ProfileName, "own.icc");
    options_.calls = &calls_;
  }
  // The settings are global to the process, so they are cleared for whatever test runs next.
  void TearDown() override { Driver().Settings = TDriverSettings{}; }
  // The sheets are drawn through the start-up black generation and curves,
  // and the profiles they load go with the test.
  kvtest::FreshColourEngine engine_;
  CountingCalls calls_;
  SheetOptions options_;
  kvtest::ScopedScriptedUi ui_;
  kvtest::TempDir dir_;
};

TEST_F(Commands, SwatchesPrintAPagePerFourHundredThirtyTwoThroughTheirProfile) {
  std::string text = "[SWATCHES]\nCOUNT=433\n";
  // 433 swatches are one more than a page holds, so a second page is needed for a single swatch.
  for (int i = 0; i < 433; ++i) text += std::to_string(i) + "=10,20,30,40,50,60\n";
  kvtest::WriteFile(dir_ / "sw.icc", text);
  std::vector<std::string> asked;
  options_.profile = (dir_ / "sw.icc").string();
  options_.outputFile = "/tmp/sheet.prn";
  // Receives the question for each page; answering true lets the printing go on.
  options_.confirmPage = [&](const std::string &q) {
    asked.push_back(q);
    return true;
  };
  const SheetResult r = PrintSwatches(options_);
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.pages, 2);
  EXPECT_EQ(asked, (std::vector<std::string>{AskSwatchPage(1), AskSwatchPage(2)}));
  EXPECT_EQ(asked[1], "Ready to Print Profile Sheet (2) ?\r\rMake sure your printer is ready.");
  const std::string job =
      "Kelvastor ProfileSheet " + (dir_ / "sw.icc").string() + " /tmp/sheet.prn";
  // Each page is a job of its own, and both are prepared while the settings hold the swatch file
  // as profile and the chosen output file.
  EXPECT_EQ(calls_.prepared, (std::vector<std::string>{job, job}));
  // Both are the settings' own again afterwards.
  EXPECT_EQ(GetShortString(Driver().Settings.ProfileName), "own.icc");
  EXPECT_EQ(GetShortString(Driver().Settings.OutputFile), "");
}

TEST_F(Commands, SwatchTitlesNameTheProfileTheSettingsAndThePage) {
  TDriverSettings &s = Driver().Settings;
  // The first four numbers appear in the title with two decimals; 765 and 1 do not appear in it.
  s.BlackGen = {0.4, 0.5, 0.7, 1.0, 765, 1};
  s.ResolutionX = 1200;
  s.ResolutionY = 600;
  EXPECT_EQ(SwatchSheetTitle("/profiles/My Ribbons.icc", 2),
            "Profile (My Ribbons.icc)  VANTOR_TX UCR: 0.40,0.50,0.70,1.00  Res: 1200 x 600 PP.2");
  // An empty path leaves the parentheses empty; the own.icc from the settings does not take its
  // place.
  EXPECT_EQ(SwatchSheetTitle("", 1),
            "Profile ()  VANTOR_TX UCR: 0.40,0.50,0.70,1.00  Res: 1200 x 600 PP.1");
}

TEST_F(Commands, AProfileWithoutSwatchesSaysSo) {
  kvtest::WriteFile(dir_ / "none.icc", "[Profile Info]\n");
  options_.profile = (dir_ / "none.icc").string();
  EXPECT_FALSE(PrintSwatches(options_).ok);
  ASSERT_EQ(ui_->messages.size(), 1u);
  EXPECT_EQ(ui_->messages[0], kNoSwatches);
  // The refusal comes before a job is prepared.
  EXPECT_TRUE(calls_.prepared.empty());
}

TEST_F(Commands, ABadGammaOrInkComboPrintsNothing) {
  options_.gamma = -0.5;
  EXPECT_FALSE(PrintTestPage(options_).ok);
  // With the gamma unset again, the ink code 127 alone is left to cause the second refusal.
  options_.gamma.reset();
  options_.inkCombo = "127";
  EXPECT_FALSE(PrintColourPatches(20, options_).ok);
  EXPECT_TRUE(calls_.prepared.empty());
}

TEST_F(Commands, ColourPatchesLeaveTheirSheetOnTheClipboardEvenWhenThePrintIsCancelled) {
  calls_.cancel = true;
  options_.gamma = 0.45;
  // The result is not checked because this print ends cancelled; the test is about the picture it
  // leaves behind.
  PrintColourPatches(0, options_);
  ASSERT_EQ(calls_.prepared.size(), 1u);
  auto picture = Ui().GetClipboardImage();
  ASSERT_TRUE(picture.has_value());
  EXPECT_GT(picture->width, 100);
  EXPECT_GT(picture->height, 100);
  ASSERT_EQ(picture->rgb.size(), static_cast<std::size_t>(picture->width) * picture->height * 3);
  // The margin is white paper and the patches are not.
  EXPECT_EQ(picture->rgb[0], 255);
  std::size_t inked = 0;
  // Counts colour bytes, not pixels: each comparison adds 0 or 1. More than one byte in twenty
  // must be below 200.
  for (std::uint8_t v : picture->rgb) inked += v < 200;
  EXPECT_GT(inked, picture->rgb.size() / 20);
}

TEST_F(Commands, CustomProfileRequestRoundTrip) {
  ps::ProfileSheetInfo info = ps::PresetProfileSheetInfo(0);
  EXPECT_FALSE(ps::CustomProfilePart1(info, options_, dir_.path()).sheet.ok);  // no name, no mail
  info[ps::kBusinessName] = "Acme";
  info[ps::kEmail] = "a@acme.example";
  // Part 1 records this resolution in its data file. The setting is changed to 300 before part 2
  // runs, so finding 1200 afterwards shows that it came from the file.
  Driver().Settings.ResolutionY = 1200;
  const ps::RequestResult part1 = ps::CustomProfilePart1(info, options_, dir_.path());
  ASSERT_TRUE(part1.sheet.ok) << part1.sheet.message;
  ASSERT_TRUE(std::filesystem::exists(part1.dataFile));
  EXPECT_EQ(std::filesystem::file_size(part1.dataFile), 3197u);
  // rfind with position 0 matches only at the very start, so this checks the prefix and ignores
  // the output file after it.
  EXPECT_EQ(calls_.prepared.back().rfind("Kelvastor ProfileSheet own.icc", 0), 0u);

  // The service's answer names the data file; part 2 restores its settings.
  const std::string trc = "[Search Info]\nProfile_Catagory=TRC\n[Lookup Tables]\nTempData=" +
                          part1.dataFile.filename().string() + "\n";
  kvtest::WriteFile(dir_ / "trc.icc", trc);
  Driver().Settings.ResolutionY = 300;
  const auto submission = dir_ / "ProfileInfo.BIN";
  calls_.cancel = true;
  const ps::RequestResult cancelled =
      ps::CustomProfilePart2(dir_ / "trc.icc", submission, options_, dir_.path());
  EXPECT_FALSE(cancelled.sheet.ok);
  EXPECT_FALSE(std::filesystem::exists(submission));  // a cancelled sheet is not submitted
  calls_.cancel = false;
  // The same call again without the cancel: the earlier attempt must not have left anything that
  // blocks a retry.
  const ps::RequestResult part2 =
      ps::CustomProfilePart2(dir_ / "trc.icc", submission, options_, dir_.path());
  ASSERT_TRUE(part2.sheet.ok) << part2.sheet.message;
  EXPECT_EQ(Driver().Settings.ResolutionY, 1200);
  EXPECT_EQ(
      calls_.prepared.back().rfind("Kelvastor ProfileSheet " + (dir_ / "trc.icc").string(), 0), 0u);
  const std::string bytes = kvtest::ReadFile(submission);
  ASSERT_EQ(bytes.size(), 3197u + trc.size() + 4);  // each of its 4 lines gains a CR
  // The data file leads the submission, byte for byte.
  EXPECT_EQ(bytes.substr(0, 3197), kvtest::ReadFile(part1.dataFile));
  EXPECT_EQ(ps::MailBody({"a", "b"}), "a\r\nb\r\n");

  // The category is CLR instead of TRC and no data file is named, so part 2 refuses the profile
  // and tells the user.
  kvtest::WriteFile(dir_ / "clr.icc", "[Search Info]\nProfile_Catagory=CLR\n");
  EXPECT_FALSE(
      ps::CustomProfilePart2(dir_ / "clr.icc", submission, options_, dir_.path()).sheet.ok);
  EXPECT_EQ(ui_->messages.back(), ps::kNotPart1);
}

}  // namespace
}  // namespace kv::dialogs::sheets
