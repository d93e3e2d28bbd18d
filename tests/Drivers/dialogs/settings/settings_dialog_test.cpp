/*
 * Drives the whole settings dialog without a window. The tests call Choose, SetText, SetFlag and
 * Press as a user would, then look at View for what is shown, at driver_ for the working record
 * and at the store for what was saved. Edits reach the record at once, while the store is written
 * by Accept. Questions and messages go to a scripted UI, whose answers have to be queued before
 * the call that asks.
 */
#include "Drivers/dialogs/settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/dialogs/settings/settings_open.h"
#include "Drivers/platform/cache/table_cache.h"
#include "Drivers/platform/store/settings_store.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "support/test_support.h"

namespace kv::dialogs {
namespace {

using ui::SettingsButton;
using ui::SettingsChoice;
using ui::SettingsFlag;
using ui::SettingsText;

// Answers questions and input boxes from a script and records what it was told.
class Script final : public UiServices {
 public:
  // Shared with the fixture, because the Script itself is handed over to SetUi while the tests
  // still add answers and read messages.
  struct Log {
    std::vector<std::string> messages, questions;
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> inputs;
  };
  explicit Script(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void Message(std::string_view text, Severity) override { log_->messages.emplace_back(text); }
  Answer Question(std::string_view text, Buttons, Answer safe) override {
    log_->questions.emplace_back(text);
    // With no answer queued, the caller's safe answer is given, so an unexpected question cannot
    // hang a test.
    if (log_->answers.empty()) return safe;
    Answer a = log_->answers.front();
    log_->answers.pop_front();
    return a;
  }
  std::optional<std::string> InputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    // With no input queued, the box returns no value.
    if (log_->inputs.empty()) return std::nullopt;
    auto a = log_->inputs.front();
    log_->inputs.pop_front();
    return a;
  }

 private:
  std::shared_ptr<Log> log_;
};

// The UCR values differ from the black generation the fixture puts in the record, so it would show
// if opening the dialog took the profile's curve. There is no YResolution line, and the dialog
// still reports 600x600.
constexpr const char *kProfile600 =
    "[Search Info]\r\nProfile_Catagory=CLR\r\nPRN_Catagory=VANTOR_TX\r\nINK_Set=CMYK\r\n"
    "Output_Catagory=NORMAL\r\nGeneric_Profile=0\r\n"
    "[PrintedSettings]\r\nXResolution=600\r\nUCR_X1=0.25\r\nUCR_Y1=0.5\r\nUCR_X2=0.75\r\n"
    "UCR_Y2=1\r\nUCR_MaxInk=900\r\nInkset=0\r\n";
constexpr const char *kProfileHires =
    "[Search Info]\r\nProfile_Catagory=CLR\r\nPRN_Catagory=VANTOR_TX\r\nINK_Set=CMYK\r\n"
    "Output_Catagory=HIRES\r\nGeneric_Profile=0\r\n"
    "[PrintedSettings]\r\nXResolution=1200\r\nInkset=0\r\n";

// The UI, the host folder and the colour engine's black generation are shared by the whole
// process. SetUp replaces them and TearDown sets them again, so that one test's values do not leak
// into the next.
class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = std::make_shared<Script::Log>();
    oldUi_ = SetUi(std::make_unique<Script>(log_));
    // Has to be read before a dialog is opened, since opening overwrites it.
    savedBlackGen_ = gamut::ColourEngine().blackGen.CurrentBlackGen;
    SetHostFolder(dir_.path().string());
    std::filesystem::create_directories(dir_ / "Profiles");
    kvtest::WriteFile(dir_ / "Profiles" / "normal.icc", kProfile600);
    kvtest::WriteFile(dir_ / "Profiles" / "zhires.icc", kProfileHires);
    store_ = std::make_unique<platform::Store>(dir_ / "config");
    SetFixedDefaults(driver_.Settings);
    // A straight curve from (0, 0) to (1, 1) with an ink limit of 1020 and mode 1.
    driver_.Settings.BlackGen = TBlackGenSettings{0, 0, 1, 1, 1020, 1};
    SetShortString(driver_.Settings.ProfileName, (dir_ / "Profiles" / "normal.icc").string());
  }
  void TearDown() override {
    gamut::ColourEngine().blackGen.CurrentBlackGen = savedBlackGen_;
    SetHostFolder("");
    SetUi(std::move(oldUi_));
  }
  // Optional hooks, such as the editors, sheets and help, are left unset; a test that needs one
  // adds it to its copy. The context holds a plain pointer to the store, so the store must outlive
  // the dialog.
  SettingsDialogContext Context() {
    SettingsDialogContext c;
    c.store = store_.get();
    c.profileFolder = dir_ / "Profiles";
    c.dataFolder = dir_ / "Data";
    c.tempFolder = dir_ / "tmp";
    c.listQueues = [] {
      platform::QueueListing l;
      l.ok = true;
      l.queues = {{"alpha", "", true, true}, {"beta", "", false, true}};
      l.defaultIndex = 0;
      return l;
    };
    return c;
  }
  // Reads the store directly, past the dialog. The result is empty until something has been saved.
  std::optional<std::vector<std::uint8_t>> Stored() const {
    return store_->ReadBinary(platform::kKelvastorKey, platform::kSettingsValueName);
  }
  // A reference to the engine's own settings, so assigning to it changes what the dialog works
  // with.
  TBlackGenSettings &Current() { return gamut::ColourEngine().blackGen.CurrentBlackGen; }

  kvtest::TempDir dir_;
  std::shared_ptr<Script::Log> log_;
  std::unique_ptr<UiServices> oldUi_;
  std::unique_ptr<platform::Store> store_;
  // The dialog works on this object directly, so tests see an edit here without pressing OK.
  DriverState driver_;
  TBlackGenSettings savedBlackGen_{};
};

TEST_F(SettingsDialogTest, OpeningTakesTheRecordsBlackGenerationAndTheSwitchesRealState) {
  Current() = TBlackGenSettings{0.9, 0.9, 0.9, 0.9, 300, 0};  // what a last job left
  driver_.GmaDisabledForJobs = true;
  driver_.CachedLutDisabled = true;
  SettingsDialog dialog(driver_, Context());
  EXPECT_EQ(Current().X2, 1.0);
  EXPECT_EQ(Current().MaxInk, 1020);
  // A snapshot taken at opening. The checks after a button press either call View again or read
  // driver_.
  ui::SettingsView v = dialog.View();
  EXPECT_EQ(v.gcrHint, "Data: 0.00 , 0.00 , 1.00 ,1.00 Limit: 1020 Mode: 1");
  EXPECT_TRUE(v.gmaDisabled);
  EXPECT_TRUE(v.cachedLutDisabled);
  EXPECT_FALSE(v.useDefaultProfile);
  EXPECT_FALSE(v.editGmaEnabled);   // this context has no mapping editor
  EXPECT_FALSE(v.testPageEnabled);  // no test pages yet
  // The button toggles: the switch was on when the dialog opened, so one press turns it off.
  dialog.Press(SettingsButton::DisableGma);
  EXPECT_FALSE(driver_.GmaDisabledForJobs);
  EXPECT_FALSE(dialog.View().gmaDisabled);
  dialog.Press(SettingsButton::UseDefaultProfile);
  EXPECT_TRUE(driver_.UseDefaultProfile);
  EXPECT_EQ(v.signatureLabel, "Vantor_TX40 Size: 2336");
  EXPECT_EQ(v.queues, (std::vector<std::string>{"alpha", "beta"}));
  // The record names no particular queue, so neither entry is selected.
  EXPECT_EQ(v.queue, -1);
  EXPECT_EQ(v.printMode, 1);  // the profile's NORMAL
  EXPECT_FALSE(v.profileProblem) << v.statusText;
  EXPECT_EQ(v.statusText, "Custom Profile");
}

TEST_F(SettingsDialogTest, OkSavesCancelKeepsChangesInMemoryOnly) {
  {
    // The inner block ends this dialog before the next one opens on the same record.
    SettingsDialog dialog(driver_, Context());
    dialog.Choose(SettingsChoice::DitherMethod, 2);
    dialog.Cancel();
  }
  // Cancel does not undo: the method stays in the record, and only the store remains empty.
  EXPECT_EQ(driver_.Settings.DitherMethod, 2);
  EXPECT_FALSE(Stored());
  SettingsDialog dialog(driver_, Context());
  dialog.Choose(SettingsChoice::Queue, 1);
  // Bar position 25 stands for 2.5 cm/s.
  dialog.Choose(SettingsChoice::Velocity, 25);
  dialog.Choose(SettingsChoice::StandardSize, 0);  // ANSI A
  dialog.SetText(SettingsText::Header, "hello");
  ASSERT_TRUE(dialog.Accept());
  const auto stored = Stored();
  ASSERT_TRUE(stored);
  const TDriverSettings saved = DecodeSettings(stored->data());
  EXPECT_EQ(saved.DitherMethod, 2);
  EXPECT_EQ(saved.PrinterIndex, 1);
  EXPECT_EQ(saved.CutVelocity, 2.5f);
  EXPECT_EQ(saved.PageWidth, 215.9f);
  EXPECT_EQ(saved.PageHeight, 279.4f);
  EXPECT_EQ(GetShortString(saved.Header), "hello");
  // The profile fits these settings, so OK has nothing to ask.
  EXPECT_TRUE(log_->questions.empty());
}

TEST_F(SettingsDialogTest, OkThatCannotSaveSaysSoAndStaysOpen) {
  kvtest::WriteFile(dir_ / "blocked", "a file where the store folder should be");
  SettingsDialogContext c = Context();
  // The path runs through a regular file, so the folder cannot be created. Unlike a permission
  // setting, this also fails for root.
  platform::Store blocked(dir_ / "blocked" / "Kelvastor");
  c.store = &blocked;
  SettingsDialog dialog(driver_, c);
  // A failed save must return false, which keeps the dialog open, and the user must be told
  // exactly once.
  EXPECT_FALSE(dialog.Accept());
  ASSERT_EQ(log_->messages.size(), 1u);
  EXPECT_NE(log_->messages[0].find("could not be saved"), std::string::npos);
}

TEST_F(SettingsDialogTest, OkWithAProfileProblemAsksFirst) {
  SettingsDialog dialog(driver_, Context());
  // 611 is 11 dpi above the profile's 600, one more than the check allows.
  dialog.SetText(SettingsText::ResolutionX, "611");
  EXPECT_TRUE(dialog.View().profileProblem);
  EXPECT_EQ(dialog.View().statusText,
            "Profile Resolution (600x600) does not match current: 611x600.");
  // No stops the save before anything reaches the store. The question repeats the status text, so
  // the user sees what is wrong.
  log_->answers = {Answer::No};
  EXPECT_FALSE(dialog.Accept());
  EXPECT_FALSE(Stored());
  ASSERT_EQ(log_->questions.size(), 1u);
  EXPECT_EQ(log_->questions[0],
            "There is a problem with the current settings, do you wish to continue "
            "anyway?\r\rProfile Resolution (600x600) does not match current: 611x600.");
  // Yes saves the settings as they are, with the mismatched 611.
  log_->answers = {Answer::Yes};
  EXPECT_TRUE(dialog.Accept());
  EXPECT_EQ(DecodeSettings(Stored()->data()).ResolutionX, 611);
}

TEST_F(SettingsDialogTest, ResetKeepsQueueAndProfile) {
  driver_.Settings.PrinterIndex = 1;
  driver_.Settings.DitherMethod = 0;
  driver_.Settings.InkSet = 3;
  SettingsDialog dialog(driver_, Context());
  // First the refusal: the record must not change before the question is answered.
  log_->answers = {Answer::No};
  dialog.Press(SettingsButton::Reset);
  EXPECT_EQ(driver_.Settings.InkSet, 3);
  log_->answers = {Answer::Yes};
  dialog.Press(SettingsButton::Reset);
  EXPECT_EQ(log_->questions.back(), "Reset Settings to Default Values?");
  EXPECT_EQ(driver_.Settings.InkSet, 0);
  // The record held 0 before, so 5 shows that the default was really written. The queue and
  // profile below are meant to survive a reset.
  EXPECT_EQ(driver_.Settings.DitherMethod, 5);
  EXPECT_EQ(driver_.Settings.PrinterIndex, 1);
  EXPECT_EQ(GetShortString(driver_.Settings.ProfileName),
            (dir_ / "Profiles" / "normal.icc").string());
  EXPECT_EQ(dialog.View().inkSet, "0");
}

TEST_F(SettingsDialogTest, PresetsStoreChooseAndRemove) {
  driver_.Settings.BlackGen.MaxInk = 700;
  SettingsDialog dialog(driver_, Context());
  log_->inputs = {std::string("Glossy")};
  dialog.Press(SettingsButton::StorePreset);
  log_->inputs = {std::string("GLOSSY")};  // the same preset again, replaced
  // Changed between the two stores, so the preset read back later shows which one it holds.
  dialog.SetText(SettingsText::Passes, "3");
  dialog.Press(SettingsButton::StorePreset);
  EXPECT_EQ(dialog.View().presets, (std::vector<std::string>{"Glossy"}));

  // Change the record and the engine, then read the preset back.
  driver_.Settings.Passes = 6;
  driver_.Settings.BlackGen.MaxInk = 1020;
  Current().MaxInk = 111;
  // The record was changed behind the dialog's back, so the controls have to be filled from it
  // again.
  dialog.Fill();
  dialog.Choose(SettingsChoice::Preset, 0);
  EXPECT_EQ(driver_.Settings.Passes, 3);
  // The ink limit has to arrive in two places: in the record, which OK saves, and in the engine,
  // which the GCR page shows.
  EXPECT_EQ(driver_.Settings.BlackGen.MaxInk, 700);
  EXPECT_EQ(Current().MaxInk, 700);  // the GCR page shows what was read
  EXPECT_EQ(dialog.View().passes, "3");

  // A damaged preset leaves the settings as they were, with a message.
  ASSERT_TRUE(store_->WriteBinary(platform::kPresetsKey, "Broken", std::vector<std::uint8_t>(100)));
  // A new dialog lists the value that was just written straight to the store. It comes second, so
  // index 1 chooses it.
  SettingsDialog again(driver_, Context());
  ASSERT_EQ(again.View().presets.size(), 2u);
  const SettingsBytes before = EncodeSettings(driver_.Settings);
  again.Choose(SettingsChoice::Preset, 1);
  EXPECT_EQ(EncodeSettings(driver_.Settings), before);
  EXPECT_NE(log_->messages.back().find("holds 100 bytes"), std::string::npos);

  // The choice stands although the preset could not be read, so a damaged one can still be
  // removed. It has to vanish from both the list and the store.
  log_->answers = {Answer::Yes};
  again.Press(SettingsButton::RemovePreset);
  EXPECT_EQ(log_->questions.back(), "Delete Preset setting for Broken");
  EXPECT_EQ(again.View().presets, (std::vector<std::string>{"Glossy"}));
  EXPECT_EQ(store_->ValueNames(platform::kPresetsKey), (std::vector<std::string>{"Glossy"}));
}

TEST_F(SettingsDialogTest, PrintModeButtonsApplyTheModeAndFindTheClosestProfile) {
  SettingsDialog dialog(driver_, Context());
  // The mode is applied first, giving 1200 x 600 and 8 passes; then the profile folder is
  // searched, and the HIRES profile replaces the NORMAL one.
  dialog.Choose(SettingsChoice::PrintMode, 2);  // Hi-Res
  EXPECT_EQ(driver_.Settings.ResolutionX, 1200);
  EXPECT_EQ(driver_.Settings.ResolutionY, 600);
  EXPECT_EQ(driver_.Settings.Passes, 8);
  EXPECT_EQ(GetShortString(driver_.Settings.ProfileName),
            (dir_ / "Profiles" / "zhires.icc").string());
  EXPECT_EQ(dialog.View().printMode, 2);
  dialog.Choose(SettingsChoice::PrintMode, 1);
  EXPECT_EQ(driver_.Settings.ResolutionX, 600);
  EXPECT_EQ(driver_.Settings.Passes, 4);
  EXPECT_EQ(dialog.View().printMode, 1);
  // The properties page's buttons apply the mode without a profile search.
  dialog.Press(SettingsButton::PropertiesDraft);
  EXPECT_EQ(driver_.Settings.ResolutionX, 300);
  EXPECT_EQ(driver_.Settings.Passes, 1);
  EXPECT_EQ(GetShortString(driver_.Settings.ProfileName),
            (dir_ / "Profiles" / "normal.icc").string());
}

TEST_F(SettingsDialogTest, ControlsRefuseValuesOutsideTheRecordsRanges) {
  SettingsDialog dialog(driver_, Context());
  struct Case {
    SettingsText field;
    const char *text;
    const char *message;
  };
  const Case cases[] = {
      {SettingsText::InkSet, "9", "InkSet must be between 0 and 5 (9 given)"},
      {SettingsText::Passes, "0", "Passes must be at least 1"},
      {SettingsText::ResolutionX, "-1", "ResolutionX must be between 1"},
      {SettingsText::ResolutionY, "abc", "\"abc\" is not a number for Vert. DPI"},
  };
  // Taken once before the loop, so a change made by any of the cases would show in the comparison
  // at the end.
  const SettingsBytes before = EncodeSettings(driver_.Settings);
  for (const Case &c : cases) {
    // Leaves only the current case's message to count.
    log_->messages.clear();
    dialog.SetText(c.field, c.text);
    ASSERT_EQ(log_->messages.size(), 1u) << c.text;
    EXPECT_NE(log_->messages[0].find(c.message), std::string::npos) << log_->messages[0];
  }
  // Both values lie outside their range: the dither methods end at 5. They are dropped and the
  // record keeps its bytes.
  dialog.Choose(SettingsChoice::DitherMethod, 7);
  dialog.Choose(SettingsChoice::Noise, 129);
  EXPECT_EQ(EncodeSettings(driver_.Settings), before);
  EXPECT_EQ(dialog.View().inkSet, "0");  // the box shows the kept value again
  // 5 is the highest ink set and must still be accepted.
  dialog.SetText(SettingsText::InkSet, "5");
  EXPECT_EQ(driver_.Settings.InkSet, 5);
}

TEST_F(SettingsDialogTest, GcrPresetsCopyIntoTheRecordKeepingMaxInk) {
  driver_.Settings.BlackGen.MaxInk = 900;
  SettingsDialog dialog(driver_, Context());
  // The fixture's straight curve matches none of the presets.
  EXPECT_EQ(dialog.View().gcrPreset, -1);
  dialog.Choose(SettingsChoice::GcrPreset, 3);  // Total
  EXPECT_EQ(Current().X1, 0.0);
  EXPECT_EQ(Current().X2, 0.0);
  // A preset brings only its curve; the ink limit of 900 stays.
  EXPECT_EQ(Current().MaxInk, 900);
  EXPECT_EQ(driver_.Settings.BlackGen.X2, 0.0);
  EXPECT_EQ(dialog.View().gcrPreset, 3);
  dialog.Press(SettingsButton::DefaultGcr);
  // The default button and preset 1 are the same curve, with X1 at 0.4.
  EXPECT_EQ(dialog.View().gcrPreset, 1);
  EXPECT_EQ(driver_.Settings.BlackGen.X1, 0.4);
  // The editor's result reaches the record OK saves.
  SettingsDialogContext c = Context();
  // Stands in for the curve editor: it changes the settings in place and returns true to have them
  // taken over.
  c.editBlackGen = [](TBlackGenSettings &bg) {
    bg.X1 = 0.3;
    return true;
  };
  SettingsDialog edited(driver_, c);
  edited.Press(SettingsButton::CustomGcr);
  EXPECT_EQ(driver_.Settings.BlackGen.X1, 0.3);
}

TEST_F(SettingsDialogTest, PageSizeOrientationUnitsAndLengths) {
  SettingsDialog dialog(driver_, Context(), ui::SettingsPage::PageSize);
  EXPECT_EQ(dialog.View().startPage, ui::SettingsPage::PageSize);
  EXPECT_TRUE(dialog.View().inches);
  dialog.Choose(SettingsChoice::StandardSize, 5);  // ISO A4
  // A4 is 210 x 297 mm: 210 / 25.4 = 8.268 and 297 / 25.4 = 11.693. Landscape swaps the two.
  EXPECT_EQ(dialog.View().pageWidth.text, "8.268 in");
  dialog.SetFlag(SettingsFlag::Landscape, true);
  EXPECT_EQ(dialog.View().pageWidth.text, "11.693 in");
  dialog.SetFlag(SettingsFlag::Inches, false);
  EXPECT_EQ(dialog.View().pageWidth.text, "297.0 mm");
  // The typed unit applies to this entry only: 12 inches are stored as 304.8 mm and the field
  // still shows millimetres.
  dialog.SetText(SettingsText::PageHeight, "12i");
  EXPECT_EQ(dialog.View().pageHeight.text, "304.8 mm");
  EXPECT_EQ(dialog.View().pageHeight.hint, "304.8 mm\n12.000 inches\n1.000 feet\n0.333 Yards");
  // Not a number, so the previous height stays.
  dialog.SetText(SettingsText::PageHeight, "1.2.3");
  EXPECT_EQ(dialog.View().pageHeight.text, "304.8 mm");
  dialog.SetFlag(SettingsFlag::Roll, false);
  dialog.Press(SettingsButton::Update);
  // Exactly 297, although the width was shown in inches for a while: switching units does not
  // round the stored value.
  EXPECT_EQ(driver_.Settings.PageWidth, 297.0f);
  EXPECT_EQ(driver_.Settings.PageHeight, 304.8f);
  EXPECT_EQ(driver_.Settings.RollMedia, 0);
}

TEST_F(SettingsDialogTest, AdvancedMenuFlushAndDebugMode) {
  std::filesystem::create_directory(dir_ / "tmp");
  // Asks for the folder under the same tmp path that Context gives the dialog, so the button
  // flushes the files written here.
  const auto folder = platform::CacheFolder(dir_ / "tmp");
  ASSERT_TRUE(folder);
  kvtest::WriteFile(*folder / "~KV#00000001.tmp", "x");
  kvtest::WriteFile(*folder / "~KV#00000002.tmp", "x");
  SettingsDialog dialog(driver_, Context());
  dialog.Press(SettingsButton::FlushCache);
  EXPECT_EQ(log_->messages.back(), "2 cached LUT files where deleted.");
  log_->inputs = {std::string("2")};
  dialog.Press(SettingsButton::SetDebugPrintMode);
  EXPECT_EQ(driver_.DebugPrintMode, 2);
  log_->inputs = {std::string("two")};
  dialog.Press(SettingsButton::SetDebugPrintMode);
  // Text that is not a number leaves the mode at 2 and does not reset it.
  EXPECT_EQ(driver_.DebugPrintMode, 2);
  SetShortString(driver_.Settings.ProfileName, "");
  dialog.Press(SettingsButton::WriteGmaToProfile);
  EXPECT_EQ(log_->messages.back(), "No Profile Selected!");
}

}  // namespace
}  // namespace kv::dialogs

namespace kv::dialogs {
namespace {

TEST_F(SettingsDialogTest, SheetsPrintWhatTheDialogShowsAndHelpGoesToItsTopic) {
  SettingsDialogContext c = Context();
  std::vector<std::string> printed;
  // Both hooks note the header from the record at the moment they are called. "typed" in the
  // results proves that the edit had reached the record before printing began. They capture local
  // variables by reference, so those must outlive the dialog.
  c.printSheet = [&](ui::SettingsButton b) {
    printed.push_back(std::to_string(static_cast<int>(b)) + ":" +
                      GetShortString(driver_.Settings.Header));
  };
  c.printTestPage = [&] { printed.push_back("test:" + GetShortString(driver_.Settings.Header)); };
  std::string topic;
  // Keeps only the topic; the position is ignored.
  c.showHelp = [&](const std::string &t, int, int) { topic = t; };
  SettingsDialog dialog(driver_, c);
  EXPECT_TRUE(dialog.View().sheetsEnabled);
  dialog.SetText(SettingsText::Header, "typed");
  dialog.Press(SettingsButton::SingleRamp);
  dialog.Press(SettingsButton::TestPage);
  EXPECT_EQ(printed, (std::vector<std::string>{
                         std::to_string(static_cast<int>(SettingsButton::SingleRamp)) + ":typed",
                         "test:typed"}));
  dialog.MoreInfo("Dither", 10, 20);
  EXPECT_EQ(topic, "Dither");
  // Without the hooks the buttons say they lead nowhere.
  SettingsDialog bare(driver_, Context());
  EXPECT_FALSE(bare.View().sheetsEnabled);
  EXPECT_FALSE(bare.View().helpEnabled);
  EXPECT_FALSE(bare.View().testPageEnabled);
}

}  // namespace
}  // namespace kv::dialogs

namespace kv::dialogs {
namespace {

TEST_F(SettingsDialogTest, DialogsRefuseToOpenWhileAJobIsPrepared) {
  // The dither preview would halftone through the job's shared state.
  Driver().Job.Prepared = true;
  EXPECT_FALSE(RunSettingsDialog(ui::SettingsPage::General));
  EXPECT_FALSE(RunBlackGenEditor());
  Driver().Job.Prepared = false;
  // One message for each of the two refusals.
  ASSERT_EQ(log_->messages.size(), 2u);
  EXPECT_EQ(log_->messages[0], kJobRunningMessage);
}

}  // namespace
}  // namespace kv::dialogs
