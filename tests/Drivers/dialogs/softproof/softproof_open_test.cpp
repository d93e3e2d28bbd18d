// Choose_Plugin_Data's soft-proof window over a stand-in module: what the
// window finds when it opens (its print handler, the page in micrometres,
// the profile, the settings' black generation, a picture) and what the
// settings hold after Accept and after Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/softproof/softproof_window.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/scripted_ui.h"

namespace kv::dialogs {
namespace {

// What the stand-in window saw and does; the module's entry is a plain
// function, so it reaches the test through this.
struct Script {
  bool accept = false;
  std::string window;
  bool handler = false;
  std::int64_t widthMicrons = 0, heightMicrons = 0;
  std::string profile;
  TBlackGenSettings blackGen{};
  int previewWidth = 0, previewHeight = 0;
};
// Exec is a plain function without captures, so the running test's Script is reached through this
// pointer. SetUp sets it before the window can open and TearDown clears it.
Script *g_script = nullptr;

// Stands in for the module's window. It first copies what the engine and driver hold at opening,
// then edits one slider and the ink limit, and last accepts or cancels as the script says. The
// copies must come before the edits, or the tests would read back the edited values.
ui::DialogResult Exec(const char *window, ui::WindowModel *model) {
  Script &s = *g_script;
  gamut::ColourEngineState &engine = gamut::ColourEngine();
  s.window = window;
  s.handler = static_cast<bool>(Driver().PrintRequest);
  s.widthMicrons = engine.preview.PageWidthMicrons;
  s.heightMicrons = engine.preview.PageHeightMicrons;
  s.profile = engine.profile.ProfilePath;
  s.blackGen = engine.blackGen.CurrentBlackGen;
  s.previewWidth = engine.preview.Width;
  s.previewHeight = engine.preview.Height;
  auto &w = static_cast<SoftProofWindow &>(*model);
  w.MoveSlider(ui::ImageSlider::Saturation, 66);
  engine.blackGen.CurrentBlackGen.MaxInk = 777;  // as the "UCR / GCR" editor would
  if (!s.accept) {
    w.Cancel();
    return ui::DialogResult::Cancelled;
  }
  w.Accept();
  return ui::DialogResult::Accepted;
}

class SoftProofOpenTest : public ::testing::Test {
 protected:
  // Keeps a copy of the driver's settings, which outlive the test, then gives them values that can
  // be told from those Exec writes: 0.5 against 0.66 for the saturation, 700 against 777 for the
  // ink limit.
  void SetUp() override {
    saved_ = Driver().Settings;
    TDriverSettings &s = Driver().Settings;
    SetShortString(s.ProfileName,
                   std::string(KV_SOURCE_DIR) + "/samples/profiles/TX40_CMYK_Resin_Paper_600.icc");
    // Millimetres here, micrometres in the preview: 215.9 * 1000 = 215900 and 279.4 * 1000 =
    // 279400.
    s.PageWidth = 215.9f;
    s.PageHeight = 279.4f;
    s.BlackGen = TBlackGenSettings{0.3, 0.4, 0.8, 0.9, 700, 1};
    gamut::GmaSetDefaults(s.Gma);
    s.Gma.Values[3] = 0.5;
    module_.exec = Exec;
    g_script = &script_;
  }
  // Settings, handler, picture and profile belong to the whole process, so each is put back or
  // dropped here for the next test.
  void TearDown() override {
    g_script = nullptr;
    Driver().Settings = saved_;
    Driver().PrintRequest = nullptr;
    gamut::FreePreview();
    gamut::LoadProfile("", false, 0);
  }
  TDriverSettings saved_{};
  ui::UiModuleEntry module_{};
  Script script_;
  kvtest::ScopedScriptedUi ui_;
};

TEST_F(SoftProofOpenTest, TheWindowOpensOnTheSettingsAndAcceptStoresItsRecordAndBlackGeneration) {
  script_.accept = true;
  ASSERT_TRUE(RunSoftProofWindow(&module_));
  EXPECT_EQ(script_.window, "softproof");
  EXPECT_TRUE(script_.handler) << "the print handler is there while the window is";
  EXPECT_EQ(script_.widthMicrons, 215900);
  EXPECT_EQ(script_.heightMicrons, 279400);
  EXPECT_NE(script_.profile.find("TX40_CMYK_Resin_Paper_600.icc"), std::string::npos);
  EXPECT_EQ(script_.blackGen.MaxInk, 700);
  EXPECT_EQ(script_.blackGen.X2, 0.8);
  EXPECT_EQ(script_.previewWidth, 80) << "the default picture without the host's";
  EXPECT_EQ(script_.previewHeight, 320);
  const TDriverSettings &s = Driver().Settings;
  // Slider position 66 is stored as 66 / 100.
  EXPECT_DOUBLE_EQ(s.Gma.Values[3], 0.66);
  EXPECT_EQ(s.BlackGen.MaxInk, 777);
  EXPECT_FALSE(static_cast<bool>(Driver().PrintRequest)) << "gone with the window";
  EXPECT_FALSE(gamut::PreviewExists()) << "the window's own picture goes with it";
  EXPECT_DOUBLE_EQ(gamut::ColourEngine().gma.CurrentGma.Values[3], 0.66);
}

TEST_F(SoftProofOpenTest, CancelLeavesTheSettingsAndTheHostsPictureStays) {
  // At 40 wide, this picture cannot be mistaken for the default one, which is 80 wide.
  gamut::Bitmap24 host(40, 30, {10, 200, 30});
  gamut::SetPreviewFromBitmap(host, 320, 320);
  const TDriverSettings before = Driver().Settings;
  script_.accept = false;
  EXPECT_FALSE(RunSoftProofWindow(&module_));
  EXPECT_EQ(script_.previewWidth, 40) << "the host's picture is the one shown";
  // The whole record is compared, so an edit that leaks into a field no other check names, such as
  // the 777 ink limit, also fails the test.
  EXPECT_EQ(std::memcmp(&before, &Driver().Settings, sizeof before), 0);
  EXPECT_TRUE(gamut::PreviewExists());
  EXPECT_DOUBLE_EQ(gamut::ColourEngine().gma.CurrentGma.Values[3], 0.5)
      << "the engine goes on with the settings' record";
}

TEST_F(SoftProofOpenTest, NotWhileAJobIsPrepared) {
  Driver().Job.Prepared = true;
  script_.accept = true;
  EXPECT_FALSE(RunSoftProofWindow(&module_));
  // Cleared by hand because TearDown does not restore the job. The check before it is an EXPECT,
  // which lets the test run on to this line even when it fails.
  Driver().Job.Prepared = false;
  // An empty name shows that Exec never ran: the refusal comes before the module is entered, with
  // one message to the user.
  EXPECT_TRUE(script_.window.empty());
  ASSERT_EQ(ui_->messages.size(), 1u);
}

}  // namespace
}  // namespace kv::dialogs
