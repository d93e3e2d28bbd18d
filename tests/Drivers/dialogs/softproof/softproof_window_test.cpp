// The soft-proof window's model on the sample profile: sliders store their
// values at once and the preview follows on release, nudges stop at the
// limits, resets come from the baseline, print modes and quick buttons load
// settings, Accept hands the record back, and a print keeps the record
// being edited.
#include "Drivers/dialogs/softproof/softproof_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/gamut_tools/softproof_rules.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/scripted_ui.h"

namespace kv::dialogs {
namespace {

namespace fs = std::filesystem;
using ui::ImageSlider;

// The record the window edits in place. The tests read it here after each action, and it is a
// reference, so it also shows what a print or a second window has put there.
TGmaRecord &Current() {
  return gamut::ColourEngine().gma.CurrentGma;
}

class SoftProofWindowTest : public ::testing::Test {
 protected:
  // Works on a copy of the sample profile in a folder named after the process, because Make
  // Default writes into the profile and the sample files are written beside it. record_ is taken
  // after the load, so it holds what the engine has with this profile.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("softproof-test-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    profile_ = folder_ / "TX40_CMYK_Resin_Paper_600.icc";
    fs::copy_file(fs::path(KV_SOURCE_DIR) / "samples/profiles/TX40_CMYK_Resin_Paper_600.icc",
                  profile_, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(gamut::LoadProfile(profile_.string(), false, 0));
    gamut::SetPreviewFromBitmap(gamut::DefaultPreviewPicture(), 320, 320);
    record_ = Current();
  }
  // A test's print handler captures that test's locals by reference, so it has to go before
  // another test could call it. Removing the folder with an error code keeps a failed delete from
  // throwing out of the teardown.
  void TearDown() override {
    Driver().PrintRequest = nullptr;
    gamut::FreePreview();
    gamut::LoadProfile("", false, 0);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // Services that open nothing: they note their arguments in the fixture and report success,
  // except the monitor tool, which reports failure, and the module, which is null. The lambdas
  // hold this, so the windows built from them must not outlive the fixture.
  SoftProofServices Services() {
    SoftProofServices s;
    s.runGmaEditor = [this](const std::string &p) {
      editorProfile_ = p;
      return true;
    };
    s.runSampleWizard = [this](const SampleWizardInput &in) {
      wizard_.push_back(in);
      return true;
    };
    s.runMonitorTool = [] { return false; };
    s.editBlackGen = [this](TBlackGenSettings &b) {
      // The address is kept, not the values, so a test can tell that the editor was given the
      // engine's own settings and not a copy.
      blackGenEdited_ = &b;
      return true;
    };
    s.sampleFolder = [this] { return folder_; };
    s.module = []() -> const ui::UiModuleEntry * { return nullptr; };
    return s;
  }
  // Returns the preview's pixels by value, so an earlier result stays as it was when the preview
  // is redrawn.
  std::vector<std::uint8_t> PreviewBytes() { return gamut::PreviewBitmap(0, 0).Bgr; }

  fs::path folder_, profile_;
  TGmaRecord record_{};
  std::string editorProfile_;
  std::vector<SampleWizardInput> wizard_;
  TBlackGenSettings *blackGenEdited_ = nullptr;
  kvtest::ScopedScriptedUi ui_;
};

TEST_F(SoftProofWindowTest, SlidersStoreAtOnceAndTheReleaseRedraws) {
  SoftProofWindow w(record_, Services());
  EXPECT_EQ(w.View().title, "Soft Proof Virtual Printout Window V1.0");
  const auto before = PreviewBytes();
  // index is the slider's place in Values. The gamma label does not follow the position as the
  // others do: 0 and 50 both read 100 %, and 10 reads 40 %.
  struct Case {
    ImageSlider slider;
    int index, position;
    double stored;
    const char *label;
  } cases[] = {
      {ImageSlider::Clipping, 1, 60, 0.60, "60 %"},
      {ImageSlider::Contrast, 2, 10, 0.10, "10 %"},
      {ImageSlider::Saturation, 3, 95, 0.95, "95 %"},
      {ImageSlider::Brightness, 4, 30, 0.30, "30 %"},
      {ImageSlider::Gamma, 5, 0, 0.0, "100 %"},
      {ImageSlider::Gamma, 5, 50, 0.5, "100 %"},
      {ImageSlider::Gamma, 5, 10, 0.1, "40 %"},
  };
  for (const Case &c : cases) {
    w.MoveSlider(c.slider, c.position);
    EXPECT_DOUBLE_EQ(Current().Values[c.index], c.stored) << c.label;
    const ui::SoftProofView v = w.View();
    EXPECT_EQ(v.sliders[static_cast<int>(c.slider)], c.position) << "the slider stays put";
    EXPECT_EQ(v.sliderLabels[static_cast<int>(c.slider)], c.label);
  }
  // Compared after all seven moves, so the picture would show a redraw made by any of the sliders.
  EXPECT_EQ(PreviewBytes(), before) << "nothing is redrawn while the slider moves";
  w.ReleaseSlider();
  EXPECT_NE(PreviewBytes(), before);
}

TEST_F(SoftProofWindowTest, NudgesStopAtTheLimitsAndResetsComeFromTheBaseline) {
  SoftProofWindow w(record_, Services());
  w.SetNudge(10);
  w.MoveSlider(ImageSlider::Contrast, 95);
  // 95 + 10 = 105 is held to 100. The nudge still moves the slider, but returns false to say that
  // it met the limit.
  EXPECT_FALSE(w.Nudge(ImageSlider::Contrast, true)) << "stopped at 100";
  EXPECT_EQ(w.View().sliders[1], 100);
  EXPECT_TRUE(w.Nudge(ImageSlider::Contrast, false));
  EXPECT_EQ(w.View().sliders[1], 90);
  w.SetNudge(0);
  EXPECT_EQ(w.View().nudge, 1) << "the nudge is 1 to 10";
  w.SetNudge(99);
  EXPECT_EQ(w.View().nudge, 10);
  w.MoveSlider(ImageSlider::Clipping, 3);
  // 3 - 10 = -7 is held to 0, again with false as the result.
  EXPECT_FALSE(w.Nudge(ImageSlider::Clipping, false));
  EXPECT_EQ(Current().Values[1], 0.0);
  w.ResetSlider(ImageSlider::Clipping);
  EXPECT_EQ(Current().Values[1], record_.Values[1]);
  // Contrast still has the 90 left by the nudges, so resetting Clipping did not load the whole
  // baseline.
  EXPECT_EQ(Current().Values[2], 0.9) << "only that value";
  // A gamma of 0 in the baseline shows at 50.
  TGmaRecord zero = record_;
  zero.Values[5] = 0;
  SoftProofWindow z(zero, Services());
  z.MoveSlider(ImageSlider::Gamma, 80);
  z.ResetSlider(ImageSlider::Gamma);
  // Position and stored value part here: the slider goes to 50 while the record keeps the
  // baseline's 0.
  EXPECT_EQ(z.View().sliders[4], 50);
  EXPECT_EQ(Current().Values[5], 0.0);
}

TEST_F(SoftProofWindowTest, PrintModesAndQuickButtonsLoadSettingsAndTheirBaseline) {
  SoftProofWindow w(record_, Services());
  ui::SoftProofView v = w.View();
  ASSERT_EQ(v.printModes, (std::vector<std::string>{"Select Print Mode...", "Default", "Accurate",
                                                    "Saturation", "Photo"}));
  for (bool enabled : v.quickEnabled) EXPECT_TRUE(enabled);
  // Print modes count from the list's heading at 0, so 3 is Saturation. Quick buttons count from
  // the first setting, so QuickButton(1) below is Accurate.
  w.ChoosePrintMode(3);
  EXPECT_EQ(GetShortString(Current().Description), "Saturation");
  EXPECT_EQ(Current().Values[1], 0.7);
  // The heading's place in the list now shows the name of the loaded setting.
  EXPECT_EQ(w.View().printModes[0], "Saturation");
  w.MoveSlider(ImageSlider::Clipping, 20);
  w.ResetSlider(ImageSlider::Clipping);
  EXPECT_EQ(Current().Values[1], 0.7) << "the loaded setting is the new baseline";
  w.QuickButton(1);
  EXPECT_EQ(GetShortString(Current().Description), "Accurate");
  EXPECT_EQ(w.View().intentStatus, "Intent: 1 Accurate");
  EXPECT_EQ(w.View().caption, "Accurate");
}

TEST_F(SoftProofWindowTest, AProfileWithoutAPhotoSettingLeavesItsButtonDisabled) {
  const fs::path other = folder_ / "two.icc";
  // Only two settings, with intents 0 and 2. The second sits in section GMA_4, yet it is button 2
  // that is enabled and loads it, so the buttons go by RI# and not by the section's number.
  std::ofstream(other) << "[GMA_0]\nDESC=Plain\nRI#=0\n[GMA_4]\nDESC=Vivid\nRI#=2\n";
  gamut::LoadProfile(other.string(), false, 0);
  SoftProofWindow w(record_, Services());
  const ui::SoftProofView v = w.View();
  EXPECT_TRUE(v.quickEnabled[0]);
  EXPECT_FALSE(v.quickEnabled[1]);
  EXPECT_TRUE(v.quickEnabled[2]);
  EXPECT_FALSE(v.quickEnabled[3]);
  w.QuickButton(3);
  EXPECT_EQ(GetShortString(Current().Description), GetShortString(record_.Description))
      << "a disabled button loads nothing";
  w.QuickButton(2);
  EXPECT_EQ(GetShortString(Current().Description), "Vivid");
}

TEST_F(SoftProofWindowTest, PickingChoosesTheNearestEntryAndTheHueSlidersEditIt) {
  SoftProofWindow w(record_, Services());
  // Column 2 (R 170) of row 1 (G 0, B 85) in the default picture.
  w.Pick(ui::PickSource::Preview, 45, 25);
  ui::SoftProofView v = w.View();
  // rfind with position 0 tests for a prefix. The hue and L*a*b* figures that follow are left
  // open, as they depend on the colour conversion.
  EXPECT_EQ(v.pickStatus.rfind("RGB 170,0,85  Hue: ", 0), 0u) << v.pickStatus;
  const int entry = w.SelectedHue();
  EXPECT_EQ(v.hueName, GetShortString(Current().Hues[entry].Name));
  // The slider runs in hundredths, so 37 stores 0.37. The marker counts 50 degrees for a full
  // shift: 0.37 * 50 = 18.5 shows as 18, and -1 shows as -50.
  w.MoveHueShift(37);
  EXPECT_DOUBLE_EQ(Current().Hues[entry].HueValues[0], 0.37);
  v = w.View();
  EXPECT_EQ(v.hueShiftLabel, "0.37");
  EXPECT_EQ(v.hueShiftMarker, "18 Deg.");
  // One arrow press is a step of 0.05, from 0.37 to 0.42.
  w.HueArrow(true);
  EXPECT_DOUBLE_EQ(Current().Hues[entry].HueValues[0], 0.42);
  w.MoveHueShift(-99);
  // -0.99 - 0.05 = -1.04, which is held to -1.
  w.HueArrow(false);
  EXPECT_DOUBLE_EQ(Current().Hues[entry].HueValues[0], -1.0) << "held to -1";
  EXPECT_EQ(w.View().hueShiftMarker, "-50 Deg.");
  w.MoveDarkness(-40);
  EXPECT_DOUBLE_EQ(Current().Hues[entry].HueValues[6], -0.4);
  // One reset takes back both the hue shift and the darkness of the selected entry.
  w.ResetHue();
  EXPECT_EQ(Current().Hues[entry].HueValues[0], 0.0);
  EXPECT_EQ(Current().Hues[entry].HueValues[6], 0.0);
  // The hue bar picks its entry's colour.
  w.Pick(ui::PickSource::HueBar, 9 * SoftProofWindow::kBarWidth / 12 + 2, 5);
  // The bar has twelve equal parts. The pick lies two pixels into the part that starts at 9/12 of
  // the width, which is entry 9.
  EXPECT_EQ(w.SelectedHue(), 9);
  EXPECT_EQ(w.View().hueName, "Blue");
  EXPECT_EQ(w.HueBarHint(1), "Hue: Maroon (7 Deg)");
}

TEST_F(SoftProofWindowTest, TuningPagesGoForARecordShownUnmapped) {
  TGmaRecord unmapped = record_;
  // A record with Method 2 is shown without mapping, so the tuning pages have nothing to act on.
  // Loading the Default setting brings them back.
  unmapped.Method = 2;
  SoftProofWindow w(unmapped, Services());
  EXPECT_FALSE(w.View().tuningPages);
  w.QuickButton(0);
  EXPECT_TRUE(w.View().tuningPages);
}

TEST_F(SoftProofWindowTest, AcceptHandsTheEditedRecordBackAndCancelDoesNot) {
  SoftProofWindow w(record_, Services());
  w.MoveSlider(ImageSlider::Saturation, 77);
  // Cancel and Accept are called on the same window, which shows that Cancel only leaves the
  // result unaccepted and does not throw the edit away.
  w.Cancel();
  EXPECT_FALSE(w.Accepted());
  w.Accept();
  ASSERT_TRUE(w.Accepted());
  EXPECT_DOUBLE_EQ(w.Result().Values[3], 0.77);
}

TEST_F(SoftProofWindowTest, APrintKeepsTheRecordBeingEditedAndItsBaseline) {
  int requests = 0;
  std::int32_t seenKind = 0, seenX = 0, seenY = 0, seenW = 0;
  // As the driver's handler does: print, then reload the profile, which
  // puts the settings' record back in the engine.
  Driver().PrintRequest = [&](std::int32_t kind, const KvBitmap *b, std::int32_t x,
                              std::int32_t y) {
    // The arguments are noted before the reload. The handler then replaces the engine's record
    // with plain defaults, so the edited 0.12 can only be there afterwards if the window puts it
    // back.
    ++requests;
    seenKind = kind;
    seenX = x;
    seenY = y;
    seenW = b ? b->width : 0;
    gamut::LoadProfile(profile_.string(), false, 0);
    TGmaRecord reloaded{};
    gamut::GmaSetDefaults(reloaded);
    gamut::SetCurrentGma(reloaded);
    return true;
  };
  SoftProofWindow w(record_, Services());
  w.ChoosePrintMode(4);  // Photo as the baseline
  w.MoveSlider(ImageSlider::Saturation, 12);
  // Questions are answered from this queue while the command runs, so the answer has to be queued
  // first.
  ui_->answers.push_back(Answer::Yes);
  w.Command(ui::SoftProofCommand::Thumbnail);
  ASSERT_EQ(requests, 1);
  EXPECT_EQ(ui_->questions.back(), "Print Preview Thumbnail?");
  EXPECT_EQ(seenKind, kPrintRequestPicture);
  const int width = gamut::ColourEngine().preview.Width;
  // The expected resolution comes from the same rule the window uses, and is the same in both
  // directions.
  EXPECT_EQ(seenX, gamut_tools::ThumbnailResolution(width));
  EXPECT_EQ(seenY, seenX);
  EXPECT_EQ(seenW, width);
  EXPECT_DOUBLE_EQ(Current().Values[3], 0.12) << "the edit survives the reload";
  EXPECT_EQ(GetShortString(w.Baseline().Description), "Photo");
  // The thumbnail command also leaves the picture on the clipboard, at the preview's width.
  const auto clip = Ui().GetClipboardImage();
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->width, width);
  // Samples print through the wizard: the record survives it too, and the
  // window list is saved to the first free sample file on OK.
  auto s = Services();
  // Overwrites the engine's record as the print handler above does, this time from inside the
  // wizard.
  s.runSampleWizard = [&](const SampleWizardInput &in) {
    wizard_.push_back(in);
    TGmaRecord other{};
    gamut::GmaSetDefaults(other);
    gamut::SetCurrentGma(other);
    return true;
  };
  SoftProofWindow samples(Current(), s);
  // Gives the window list an entry before the samples are printed, so there is something to save.
  samples.Command(ui::SoftProofCommand::Add);
  samples.Command(ui::SoftProofCommand::Samples);
  ASSERT_EQ(wizard_.size(), 1u);
  // The folder is new and holds no sample file yet, so the first free number is 1.
  EXPECT_EQ(wizard_[0].gmwName, "GMW0001.GMW");
  EXPECT_DOUBLE_EQ(Current().Values[3], 0.12);
  EXPECT_TRUE(fs::exists(folder_ / "GMW0001.GMW"));
}

TEST_F(SoftProofWindowTest, AddIsDisabledUntilTheRecordChanges) {
  SoftProofWindow w(record_, Services());
  EXPECT_TRUE(w.View().addEnabled);
  w.Command(ui::SoftProofCommand::Add);
  EXPECT_FALSE(w.View().addEnabled);
  w.MoveSlider(ImageSlider::Brightness, 20);
  EXPECT_TRUE(w.View().addEnabled);
}

TEST_F(SoftProofWindowTest, OptionsCommandsReachTheirToolsAndTheProfile) {
  SoftProofWindow w(record_, Services());
  // Advanced: "Yes" cancels; "No" opens the editor on the profile.
  ui_->answers = {Answer::Yes, Answer::No};
  w.Command(ui::SoftProofCommand::Advanced);
  // The question is put so that Yes means stopping. The editor's profile is still empty after the
  // first command and is set only after the second, answered No.
  EXPECT_TRUE(editorProfile_.empty());
  w.Command(ui::SoftProofCommand::Advanced);
  EXPECT_EQ(editorProfile_, profile_.string());
  w.Command(ui::SoftProofCommand::UcrGcr);
  EXPECT_EQ(blackGenEdited_, &gamut::ColourEngine().blackGen.CurrentBlackGen);
  // Make Default writes the record as GMA_0 after "Yes".
  w.ChoosePrintMode(3);
  // Changes the engine's record directly, past the window. Make Default must therefore write the
  // record as it stands now, not the setting that was loaded.
  SetShortString(Current().Description, "Made Default");
  ui_->answers = {Answer::No, Answer::Yes};
  w.Command(ui::SoftProofCommand::MakeDefault);
  // Read back from the file itself: after No it still has its old name, and only the second
  // command, answered Yes, changes it.
  EXPECT_EQ(ini::IniFile::Load(profile_).ReadString("GMA_0", "DESC", ""), "Default");
  w.Command(ui::SoftProofCommand::MakeDefault);
  EXPECT_EQ(ini::IniFile::Load(profile_).ReadString("GMA_0", "DESC", ""), "Made Default");
  // Place 0 is the heading, so GMA_0 is at 1.
  EXPECT_EQ(w.View().printModes[1], "Made Default") << "the list is read again";
}

TEST_F(SoftProofWindowTest, SaveGmaNamesTheRecordAfterItsFileAndOpenGmaLoadsItBack) {
  SoftProofWindow w(record_, Services());
  w.MoveSlider(ImageSlider::Brightness, 61);
  const fs::path file = folder_ / "Warm Skin.gma";
  ui_->files.push_back(file.string());
  w.Command(ui::SoftProofCommand::SaveGma);
  // Saving renames the record to the file's name without folder or extension, and the same name
  // goes into the file's DESC.
  EXPECT_EQ(GetShortString(Current().Description), "Warm Skin");
  const ini::IniFile saved = ini::IniFile::Load(file);
  EXPECT_EQ(saved.ReadString("GMA WINDOWS", "PROFILENAME", ""), profile_.filename().string());
  EXPECT_EQ(saved.ReadString("GMA WINDOWS", "COUNT", ""), "1");
  EXPECT_EQ(saved.ReadString("GMW_0", "DESC", ""), "Warm Skin");

  // Building a second window puts record_ back into the engine. The line below checks this, so the
  // 0.61 found after opening can only have come from the file.
  SoftProofWindow other(record_, Services());
  EXPECT_EQ(Current().Values[4], record_.Values[4]);
  ui_->files.push_back(file.string());
  other.Command(ui::SoftProofCommand::OpenGma);
  // The file names the loaded profile, so no warning is due.
  EXPECT_TRUE(ui_->messages.empty());
  EXPECT_DOUBLE_EQ(Current().Values[4], 0.61);
  EXPECT_EQ(other.View().printModes[0], "Warm Skin");
  EXPECT_EQ(GetShortString(other.Baseline().Description), "Warm Skin")
      << "a file sets the baseline";
}

TEST_F(SoftProofWindowTest, OpenGmaWarnsOfAnEmptyFileAndLoadsAnotherProfilesFileAfterSayingSo) {
  struct Case {
    const char *text;
    const char *message;  // the start of what the user is told, or ""
    bool loads;
  } cases[] = {
      {"[GMA WINDOWS]\nPROFILENAME=x.icc\nCOUNT=0\n", "This file does not contain any GMA Data",
       false},
      {"[GMA WINDOWS]\nPROFILENAME=Other.icc\nCOUNT=1\n[GMW_0]\nDESC=Elsewhere\nRI#=2\n",
       "This GMA file was created for a different profile!\r\rOther.icc\r", true},
      {"[GMA WINDOWS]\nPROFILENAME=tx40_cmyk_resin_paper_600.ICC\nCOUNT=1\n[GMW_0]\n"
       "DESC=Same\n",
       "", true},
  };
  for (const Case &c : cases) {
    // A new window for each case puts record_ back, so the description starts out the same
    // whatever the case before has loaded.
    SoftProofWindow w(record_, Services());
    const fs::path file = folder_ / "case.gma";
    std::ofstream(file) << c.text;
    // The scripted UI lives as long as the test, so the messages of the case before would
    // otherwise be counted again.
    ui_->messages.clear();
    ui_->files.push_back(file.string());
    w.Command(ui::SoftProofCommand::OpenGma);
    if (*c.message) {
      ASSERT_EQ(ui_->messages.size(), 1u) << c.text;
      EXPECT_EQ(ui_->messages[0].rfind(c.message, 0), 0u) << ui_->messages[0];
    } else {
      EXPECT_TRUE(ui_->messages.empty()) << "names compare without case";
    }
    // Passes when exactly one side is true: a file that loads must change the description, and the
    // empty one must leave it as it was.
    EXPECT_NE(GetShortString(Current().Description) == GetShortString(record_.Description), c.loads)
        << c.text;
  }
}

}  // namespace
}  // namespace kv::dialogs
