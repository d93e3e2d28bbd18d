/*
 * Tests where the help popup looks for its file, what it puts into its model, and what the user is
 * told when a topic can't be loaded. The fixture makes a temporary directory the host folder and
 * records messages through a scripted UI. The host folder and the path in the driver state outlive
 * a test, so teardown clears both; otherwise the next test would start with this one's path.
 */
#include "Drivers/dialogs/help/help_popup.h"

#include <gtest/gtest.h>

#include "Drivers/dialogs/help/help_file.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/host_folder.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv::dialogs {
namespace {

class HelpPopupTest : public ::testing::Test {
 protected:
  void SetUp() override { SetHostFolder(dir.path().string() + "/"); }
  void TearDown() override {
    SetHostFolder("");
    Driver().HelpFilePath.clear();
  }
  kvtest::TempDir dir;
  kvtest::ScopedScriptedUi ui;
};

TEST_F(HelpPopupTest, TheSettingsDialogsFileElseTheOneBesideTheHost) {
  EXPECT_EQ(HelpFilePath(), (dir / "helpfile.ini").string());
  Driver().HelpFilePath = "/data/Vantor_TX40.ini";
  EXPECT_EQ(HelpFilePath(), "/data/Vantor_TX40.ini");
}

TEST_F(HelpPopupTest, ContentOfATopic) {
  kvtest::WriteFile(
      dir / "help.ini",
      "[Dither]\r\nTitle=Halftoning\r\nKey=Ctrl + D\r\nPDF=d.pdf\r\n{\r\nDots.\r\n}\r\n"
      "[Profiles]\r\nTitle=Colour Profiles\r\n");
  ui::HelpModel m;
  ASSERT_TRUE(LoadHelp((dir / "help.ini").string(), "Dither", &m));
  EXPECT_EQ(m.caption, "Halftoning  [Dither]");
  EXPECT_EQ(m.shortcut, "Ctrl + D");
  EXPECT_EQ(m.body, "Dots.");
  EXPECT_TRUE(m.pdfEnabled);
  ui::HelpModel p;
  // This topic has no PDF line, which is what leaves pdfEnabled false.
  ASSERT_TRUE(LoadHelp((dir / "help.ini").string(), "Profiles", &p));
  EXPECT_FALSE(p.pdfEnabled);
  EXPECT_TRUE(ui->messages.empty());
}

TEST_F(HelpPopupTest, MissingTopicsAndFilesAreTold) {
  kvtest::WriteFile(dir / "help.ini", "[Dither]\nKey=no title\n");
  // The padding alone is kMaxHelpFileBytes long, so the two lines before it put the file 17 bytes
  // over. Its topic is well formed and has a title, so only the size can make the load fail.
  kvtest::WriteFile(dir / "huge.ini", "[Dither]\nTitle=x\n" + std::string(kMaxHelpFileBytes, ' '));
  struct Case {
    std::string file;
    const char *topic;
  } cases[] = {
      {(dir / "help.ini").string(), "Dither"},  // a topic without a title counts as missing
      {(dir / "help.ini").string(), "Profiles"}, {(dir / "none.ini").string(), "Dither"},
      {dir.path().string(), "Dither"},  // a folder
      {(dir / "huge.ini").string(), "Dither"},
  };
  for (const Case &c : cases) {
    // A fresh UI for each case keeps earlier messages out, so the comparison proves exactly one
    // message per failure.
    kvtest::ScopedScriptedUi local;
    ui::HelpModel m;
    EXPECT_FALSE(LoadHelp(c.file, c.topic, &m)) << c.file;
    EXPECT_EQ(local->messages, std::vector<std::string>{std::string(c.topic) + " not found!"})
        << c.file;
  }
}

}  // namespace
}  // namespace kv::dialogs
