/*
 * Drives the profile browser without a window, on a temporary folder holding one compiled sample
 * profile and one draft that has no table file. The fixture hands the browser its folders and two
 * callbacks, and the callback for running a program plays the compiler: it notes the arguments,
 * leaves the table file and returns a report. Tests select a node and then call Select, which
 * compiles first if the table is missing and sets the chosen path on success. The colour engine is
 * shared state, so one test compares it before and after browsing.
 */
#include "Drivers/dialogs/profiles/profile_browser.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"
#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::dialogs;

std::filesystem::path Sample() {
  return kvtest::SourceDir() / "samples" / "profiles" / "TX40_CMYK_Resin_Paper_600.icc";
}

class Browser : public previewtest::EngineState {
 protected:
  void SetUp() override {
    // The override hides the base class's set-up, so it has to be called by hand to prepare the
    // engine state.
    previewtest::EngineState::SetUp();
    for (const char *f : {"TX40_CMYK_Resin_Paper_600.icc", "TX40_CMYK_Resin_Paper_600.LUT"})
      std::filesystem::copy_file(Sample().parent_path() / f, dir / f);
    // No Draft.LUT is written beside it, which is what makes this profile count as uncompiled.
    kvtest::WriteFile(
        dir / "Draft.icc",
        "[Profile Info]\nProfile_Desc=Draft wax\n[Search Info]\nProfile_Catagory=CLR\n"
        "PRN_Catagory=VANTOR_TX\nMEDIA_Catagory=FILM\nINK_Catagory=WAX\nINK_Set=CMYK\n"
        "Output_Catagory=FINE\n[Printer Model]\nModel=YNSN\n");
  }
  ProfileBrowserServices Services() {
    ProfileBrowserServices s;
    s.profileDir = dir.path();
    s.hostFolder = dir / "host";
    s.driverFolder = dir / "driver";
    // The callback captures the fixture, which outlives the browsers made inside the tests.
    // Writing the table here is what turns Compiled() true after the run; an exit code of 0 alone
    // would leave no table.
    s.run = [this](const std::vector<std::string> &argv, int *exitCode) {
      runs.push_back(argv);
      kvtest::WriteFile(dir / "Draft.LUT", "table");  // what the compiler leaves
      *exitCode = 0;
      return std::string("Patches used: 12\nMean fit 1.2 dE\n");
    };
    s.launch = [this](const std::vector<std::string> &argv, std::string *) {
      launched.push_back(argv);
      return true;
    };
    return s;
  }
  // Returns the node's index, or -1 if no node has that text.
  int Find(const ProfileBrowser &b, const std::string &text) {
    const auto &nodes = b.Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].text == text) return static_cast<int>(i);
    return -1;
  }
  kvtest::TempDir dir;
  std::vector<std::vector<std::string>> runs, launched;
  kvtest::ScopedScriptedUi ui;
};

TEST_F(Browser, PreselectsTheCurrentProfileAndShowsIt) {
  ProfileBrowser b(Services());
  EXPECT_EQ(b.MatchingText(), "Matching Profiles: 2 profiles found");
  EXPECT_EQ(b.PathText(), "No Profile Loaded.");
  // The path differs from the file on disk in case, so the match cannot be left to a file system
  // that tells the cases apart.
  b.Preselect(kPrinterTypeName, dir / "tx40_cmyk_resin_paper_600.ICC");  // case ignored
  EXPECT_EQ(b.FilterSelection()[0], 1) << "the printer filter on Vantor_tx";
  ASSERT_GE(b.SelectedItem(), 0);
  EXPECT_TRUE(b.Compiled());
  EXPECT_EQ(b.PathText(), (dir / "TX40_CMYK_Resin_Paper_600.icc").string());
  EXPECT_EQ(b.GamutDiagram().width, 150);
  EXPECT_EQ(b.ToneCurves().height, 150);
  EXPECT_NE(b.InfoText().find("Vantor TX40 Resin CMYK"), std::string::npos);
  EXPECT_TRUE(b.Select());
  EXPECT_EQ(b.Chosen(), dir / "TX40_CMYK_Resin_Paper_600.icc");
}

TEST_F(Browser, BrowsingLeavesTheEnginesProfileAlone) {
  ASSERT_TRUE(kv::gamut::LoadProfile("", false, 0));
  const auto &e = kv::gamut::ColourEngine();
  const float before = e.gamuts.DestGamut.Cell(5, 10).A;
  const std::string path = e.profile.ProfilePath;
  ProfileBrowser b(Services());
  // Goes through the group nodes as well as the profiles, so selecting a node that has no file is
  // covered too.
  for (std::size_t i = 0; i < b.Nodes().size(); ++i) b.SelectItem(static_cast<int>(i));
  EXPECT_EQ(e.gamuts.DestGamut.Cell(5, 10).A, before);
  EXPECT_EQ(e.profile.ProfilePath, path);
}

TEST_F(Browser, AnUncompiledProfileIsCompiledWithAnArgumentVectorFirst) {
  kv::dialogs::ProfileBrowser b(Services());
  b.SelectItem(Find(b, "Draft wax"));
  ASSERT_TRUE(b.ProfileExists());
  EXPECT_FALSE(b.Compiled());
  // The scripted Yes agrees to compiling. The host and driver folders do not exist yet, so the
  // search fails before anything is run.
  ui->answers.push_back(kv::Answer::Yes);
  EXPECT_FALSE(b.Select()) << "no compiler anywhere";
  EXPECT_EQ(ui->messages.back(), "Unable to locate CompileProfile");
  std::filesystem::create_directories(dir / "driver");
  kvtest::WriteFile(dir / "driver" / "CompileProfile", "#!/bin/sh\n");
  // Execute permission is needed as well as the file: the search for the compiler passes over one
  // that cannot be run.
  std::filesystem::permissions(dir / "driver" / "CompileProfile",
                               std::filesystem::perms::owner_all);
  ui->answers.push_back(kv::Answer::Yes);
  EXPECT_TRUE(b.Select());
  // One run in all, so the failed attempt above never reached the callback.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (std::vector<std::string>{(dir / "driver" / "CompileProfile").string(),
                                               (dir / "Draft.icc").string()}));
  EXPECT_NE(ui->messages.back().find("Mean fit 1.2 dE"), std::string::npos) << "the fit report";
  EXPECT_TRUE(b.Compiled());
  EXPECT_EQ(b.Chosen(), dir / "Draft.icc");
}

TEST_F(Browser, FlushKeepsTheNotFoundPicture) {
  kvtest::WriteFile(dir / "NotFound.PrvBMP", "x");
  // The two pictures differ in the case of their extension as well as in name; the flush spares
  // NotFound for its name.
  kvtest::WriteFile(dir / "Draft.PrvBmp", "x");
  ProfileBrowser b(Services());
  b.FlushCachedData();
  EXPECT_TRUE(std::filesystem::exists(dir / "NotFound.PrvBMP"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Draft.PrvBmp"));
}

}  // namespace
