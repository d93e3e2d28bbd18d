/*
 * Carries a profile's values into the driver settings and the colour engine, and checks both
 * sides. The fixture makes a temporary host folder with a Profiles folder in it, so bare names
 * resolve there, and fills the settings with fixed defaults. Applying a profile sets ink set,
 * print mode and black generation; finding the closest one picks a file first, applies it and then
 * reads its GMA set as well. Resetting goes the other way and takes its GMA set from the profile
 * that the engine has loaded.
 */
#include "Drivers/Gamut/colour/profile/settings_profile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "support/test_support.h"

namespace kv {
namespace {

// The colour engine's state is global: each test starts from the start-up
// black generation and no profile, and puts back what it found.
class SettingsProfile : public ::testing::Test {
 protected:
  // The engine's values are saved before the first assignment, or TearDown would put back the
  // test's own. Just these three fields are restored, so a test that changes other engine state
  // must restore it itself.
  void SetUp() override {
    auto &e = gamut::ColourEngine();
    savedBlackGen_ = e.blackGen.CurrentBlackGen;
    savedPath_ = e.profile.ProfilePath;
    savedLoaded_ = e.profile.ProfileLoaded;
    // Mode 1 differs from the UCR_MODE=0 in kHires, so a test can tell whose mode was used.
    e.blackGen.CurrentBlackGen = TBlackGenSettings{0.0, 0.5, 1.0, 1.0, 1020, 1};
    e.profile.ProfileLoaded = false;
    SetHostFolder(dir_.path().string());
    std::filesystem::create_directory(dir_ / "Profiles");
    SetFixedDefaults(s_);
  }
  void TearDown() override {
    auto &e = gamut::ColourEngine();
    e.blackGen.CurrentBlackGen = savedBlackGen_;
    e.profile.ProfilePath = savedPath_;
    e.profile.ProfileLoaded = savedLoaded_;
    // The host folder is emptied, not put back to an earlier value.
    SetHostFolder("");
  }
  std::filesystem::path Profiles() const { return dir_ / "Profiles"; }

  kvtest::TempDir dir_;
  TDriverSettings s_{};
  TBlackGenSettings savedBlackGen_{};
  std::string savedPath_;
  bool savedLoaded_ = false;
};

// Has no GMA section; the search test appends one.
constexpr const char *kHires =
    "[Search Info]\r\nProfile_Catagory=CLR\r\nPRN_Catagory=VANTOR_TX\r\nINK_Set=CMYK_OrGrRB\r\n"
    "Output_Catagory=HIRES\r\n"
    "[PrintedSettings]\r\nXResolution=720\r\nUCR_X1=0.25\r\nUCR_Y1=0.75\r\nUCR_X2=0.8\r\n"
    "UCR_Y2=0.6\r\nUCR_MaxInk=765\r\nUCR_MODE=0\r\nInkset=5\r\n";

TEST_F(SettingsProfile, ApplyHiresEightColourProfile) {
  kvtest::WriteFile(Profiles() / "hires.icc", kHires);
  // Values that the profile does not name, set beforehand to show which of them applying
  // overwrites: the dot style goes back to 0, the rendering intent stays.
  s_.DotStyle = 3;
  s_.Gma.RenderingIntent = 4;
  ApplyProfile(s_, "hires.icc");
  EXPECT_EQ(GetShortString(s_.ProfileName), (Profiles() / "hires.icc").string());
  EXPECT_EQ(s_.InkSet, 5);
  EXPECT_EQ(s_.ResolutionX, 1200);  // the print mode wins over the resolution
  EXPECT_EQ(s_.ResolutionY, 600);
  EXPECT_EQ(s_.Passes, 8);
  EXPECT_EQ(s_.DotStyle, 0);
  // Singles widened to doubles; the mode is the engine's, not the profile's.
  const TBlackGenSettings &c = gamut::ColourEngine().blackGen.CurrentBlackGen;
  EXPECT_EQ(c.X1, 0.25);
  EXPECT_EQ(c.Y1, 0.75);
  // 0.8 has no exact single, so the widened value differs from the double 0.8. 0.25 and 0.75 are
  // exact and need no cast.
  EXPECT_EQ(c.X2, static_cast<double>(0.8f));
  EXPECT_EQ(c.MaxInk, 765);
  EXPECT_EQ(c.Mode, 1);
  // The settings and the engine must end up with the same black generation, byte for byte.
  EXPECT_EQ(std::memcmp(&s_.BlackGen, &c, sizeof c), 0);
  EXPECT_EQ(s_.Gma.RenderingIntent, 4);  // Gma is not touched
}

TEST_F(SettingsProfile, ApplyMatchesInkSetNamesCaseSensitively) {
  struct Case {
    const char *inkSet, *mode;
    std::int32_t inkSetIndex, x, y, passes;
  };
  // The profiles all say 720 dpi, but NORMAL and DRAFT bring their own resolution and just CUSTOM
  // lets 720 through. An unknown ink set name, here one in the wrong case, gives index 0, and an
  // empty mode acts as NORMAL.
  const Case cases[] = {{"cmyk_orgr", "NORMAL", 0, 600, 600, 4},
                        {"CMYK_OrGr", "DRAFT", 1, 300, 300, 1},
                        {"CMYK_LCLM", "CUSTOM", 2, 720, 720, 2},
                        {"", "", 0, 600, 600, 4}};
  for (const Case &c : cases) {
    kvtest::WriteFile(Profiles() / "p.icc", std::string("[Search Info]\nINK_Set=") + c.inkSet +
                                                "\nOutput_Catagory=" + c.mode +
                                                "\n[PrintedSettings]\nXResolution=720\n");
    // Starts each case afresh, so a value left by the case before cannot pass for a result.
    SetFixedDefaults(s_);
    ApplyProfile(s_, (Profiles() / "p.icc").string());
    EXPECT_EQ(s_.InkSet, c.inkSetIndex) << c.inkSet;
    EXPECT_EQ(s_.ResolutionX, c.x) << c.inkSet;
    EXPECT_EQ(s_.ResolutionY, c.y) << c.inkSet;
    EXPECT_EQ(s_.Passes, c.passes) << c.inkSet;
  }
}

TEST_F(SettingsProfile, ProfileWithoutUcrKeysKeepsTheBlackGenerationInUse) {
  gamut::ColourEngine().blackGen.CurrentBlackGen = TBlackGenSettings{0.1, 0.2, 0.3, 0.4, 600, 0};
  kvtest::WriteFile(Profiles() / "plain.icc", "[PrintedSettings]\nXResolution=600\n");
  ApplyProfile(s_, "plain.icc");
  // The engine's doubles pass through the singles of the search information, so 0.1 comes back as
  // 0.1f widened and no longer equals 0.1.
  EXPECT_EQ(s_.BlackGen.X1, static_cast<double>(0.1f));
  EXPECT_EQ(s_.BlackGen.Y2, static_cast<double>(0.4f));
  EXPECT_EQ(s_.BlackGen.MaxInk, 600);
  EXPECT_EQ(s_.BlackGen.Mode, 0);
}

TEST_F(SettingsProfile, FindClosestAppliesTheBestAndReadsItsGmaSet) {
  kvtest::WriteFile(Profiles() / "a_other_printer.icc",
                    "[Search Info]\nProfile_Catagory=CLR\nPRN_Catagory=OTHER\n");
  kvtest::WriteFile(Profiles() / "b_hires.icc",
                    std::string(kHires) + "[GAM_0]\r\nDESC=Hires set\r\nRI#=2\r\n");
  kvtest::WriteFile(Profiles() / "c_four.icc",
                    "[Search Info]\nProfile_Catagory=CLR\nPRN_Catagory=VANTOR_TX\n"
                    "[PrintedSettings]\nXResolution=600\nInkset=0\n[GAM_0]\nDESC=Four\n");
  // Ink set 5 decides: b_hires.icc has it, c_four.icc with 0 stops at score 0, and
  // a_other_printer.icc gets -1 although its name comes first.
  s_.InkSet = 5;
  s_.ResolutionX = 720;
  FindClosestProfile(s_, Profiles());
  EXPECT_EQ(GetShortString(s_.ProfileName), (Profiles() / "b_hires.icc").string());
  EXPECT_EQ(s_.InkSet, 5);
  EXPECT_EQ(s_.Passes, 8);
  // Applying alone leaves Gma as it was, so this set comes from the search's own further step.
  EXPECT_EQ(GetShortString(s_.Gma.Description), "Hires set");
  EXPECT_EQ(s_.Gma.RenderingIntent, 2);

  // Both fields are set again because the search above wrote the found profile's ink set and its
  // HIRES resolution of 1200 into the settings, and they are the next request.
  s_.InkSet = 0;
  s_.ResolutionX = 600;
  FindClosestProfile(s_, Profiles());
  EXPECT_EQ(GetShortString(s_.ProfileName), (Profiles() / "c_four.icc").string());
  EXPECT_EQ(GetShortString(s_.Gma.Description), "Four");
}

TEST_F(SettingsProfile, FindClosestInAnEmptyFolderEmptiesOnlyTheName) {
  SetShortString(s_.ProfileName, (Profiles() / "gone.icc").string());
  s_.ResolutionX = 1200;
  s_.ResolutionY = 600;
  s_.InkSet = 3;
  // This folder is not created, so a missing folder is treated like one without profiles.
  FindClosestProfile(s_, dir_ / "empty");
  EXPECT_EQ(GetShortString(s_.ProfileName), "");
  // A missing profile's defaults (1 dpi among them) are not copied.
  EXPECT_EQ(s_.ResolutionX, 1200);
  EXPECT_EQ(s_.ResolutionY, 600);
  EXPECT_EQ(s_.InkSet, 3);
  EXPECT_EQ(GetShortString(s_.Gma.Description), "UNTITLED");
}

TEST_F(SettingsProfile, ResetGivesTheDefaultsAndTheLoadedProfilesIntentZeroSet) {
  // The set is chosen by its RI# value and not by its number: GMA_1 has intent 0 and wins over
  // GMA_0.
  kvtest::WriteFile(Profiles() / "loaded.icc",
                    "[GMA_0]\nDESC=Accurate\nRI#=1\n[GMA_1]\nDESC=Default set\nRI#=0\n");
  gamut::ColourEngine().profile.ProfilePath = (Profiles() / "loaded.icc").string();
  gamut::ColourEngine().profile.ProfileLoaded = true;
  gamut::ColourEngine().blackGen.CurrentBlackGen = TBlackGenSettings{0.3, 0.3, 0.3, 0.3, 700, 0};
  TDriverSettings s;
  // A recognisable fill shows which bytes the reset leaves alone; Reserved378 must still hold 0x77
  // afterwards.
  std::memset(&s, 0x77, sizeof s);
  s.ScreenAngles[0] = 45.0;
  ResetSettings(s);
  EXPECT_EQ(GetShortString(s.ProfileName), "");
  // The curve points and the mode go back to fixed values, while the ink limit of 700 is kept from
  // the engine. The result is written to the settings and to the engine.
  const TBlackGenSettings expected{0.0, 0.0, 1.0, 1.0, 700, 1};
  EXPECT_EQ(std::memcmp(&s.BlackGen, &expected, sizeof expected), 0);
  EXPECT_EQ(
      std::memcmp(&gamut::ColourEngine().blackGen.CurrentBlackGen, &expected, sizeof expected), 0);
  EXPECT_EQ(GetShortString(s.Gma.Description), "Default set");
  EXPECT_EQ(s.NoiseLevel, 5);
  EXPECT_EQ(s.DitherMethod, 5);
  EXPECT_TRUE(HasDriverSignature(s));
  // Screen angles survive a reset.
  EXPECT_EQ(s.ScreenAngles[0], 45.0);
  EXPECT_EQ(s.Reserved378[0], 0x77);
}

TEST_F(SettingsProfile, BareProfileNamesAreCompletedOthersKept) {
  struct Case {
    std::string in, out;
  };
  // Any folder part, with a slash or a backslash, keeps a name as it is, even a relative one such
  // as sub/film.icc. An empty name stays empty and does not turn into the folder's path.
  const Case cases[] = {{"film.icc", (Profiles() / "film.icc").string()},
                        {"", ""},
                        {"/abs/film.icc", "/abs/film.icc"},
                        {"sub/film.icc", "sub/film.icc"},
                        {"C:\\Kelvastor\\film.icc", "C:\\Kelvastor\\film.icc"}};
  for (const Case &c : cases) {
    SetShortString(s_.ProfileName, c.in);
    CompleteProfileName(s_);
    EXPECT_EQ(GetShortString(s_.ProfileName), c.out) << c.in;
  }
  // The completed name is cut to the field's 255 characters.
  SetShortString(s_.ProfileName, std::string(250, 'x'));
  // 250 characters plus "/Profiles/" already make 260 before the host folder is counted, so the
  // cut must happen.
  CompleteProfileName(s_);
  // The first byte of a short string is its length.
  EXPECT_EQ(s_.ProfileName[0], 255);
}

}  // namespace
}  // namespace kv
