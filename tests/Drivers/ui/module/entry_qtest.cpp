// The module's entry table as the driver calls it: windows by name, with the
// answers the driver relies on when a name or a model is wrong, and pictures
// that never start what the window would start on screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "Drivers/job/spool_window.h"
#include "Drivers/platform/ui/models/help_model.h"
#include "Drivers/platform/ui/ui_module_abi.h"
#include "Drivers/print_core/device/memory_channel.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace {

const kv::ui::UiModuleEntry &Entry() {
  return *kv_ui_module_entry(kv::ui::kUiModuleAbi);
}

TEST(ModuleEntry, RefusesOtherContractsAndUnknownWindows) {
  EXPECT_EQ(kv_ui_module_entry(kv::ui::kUiModuleAbi + 1), nullptr);
  EXPECT_EQ(Entry().entrySize, static_cast<int>(sizeof(kv::ui::UiModuleEntry)));
  kvtest::TempDir dir;
  kv::ui::HelpModel unused;
  const std::string png = (dir / "x.png").string();
  EXPECT_EQ(Entry().show("no such window", &unused), nullptr);
  EXPECT_EQ(Entry().show("help", nullptr), nullptr);
  EXPECT_FALSE(Entry().render("no such window", &unused, "", png.c_str()));
  EXPECT_FALSE(Entry().render("spooling", nullptr, "", png.c_str()));
  // A page the window does not have.
  kv::MemoryChannel ch;
  kv::SpoolWindow model("/none.prn", 0, ch, "Shop");
  EXPECT_FALSE(Entry().render("spooling", &model, "Separations", png.c_str()));
  EXPECT_FALSE(std::filesystem::exists(png));
  std::vector<std::string> names;
  Entry().listWindows(&names);
  for (const char *n : {"help", "paths", "spooling"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(ModuleEntry, NobodyCanAnswerOnTheOffscreenPlatform) {
  // Modal windows would wait forever: every one answers "not shown".
  EXPECT_FALSE(Entry().message("Cant Open Printer!", kv::ui::MessageKind::Error));
  EXPECT_EQ(Entry().question("Abort Printing?", 2, 3), -1);
  std::string out = "unchanged";
  EXPECT_FALSE(Entry().input("Preset", "Name:", "x", &out));
  EXPECT_FALSE(Entry().chooseFile("Rip to file", "/tmp", "Print files (*.prn)", true, &out));
  EXPECT_EQ(out, "unchanged");
  kv::MemoryChannel ch;
  kv::SpoolWindow model("/none.prn", 0, ch, "Shop");
  EXPECT_EQ(Entry().exec("spooling", &model), kv::ui::DialogResult::Cancelled);
  EXPECT_FALSE(model.Shown()) << "the driver copies without the window then";
}

TEST(ModuleEntry, TheClipboardGivesBackTextAndPicturesAsCopied) {
  ASSERT_TRUE(Entry().setClipboardText("[GMA_0]\r\nDESC=Vivid\r\n"));
  std::string text;
  ASSERT_TRUE(Entry().clipboardText(&text));
  EXPECT_EQ(text, "[GMA_0]\r\nDESC=Vivid\r\n");

  // Rows of odd widths: no padding may creep into the copy.
  kv::ui::Picture p{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}};
  ASSERT_TRUE(Entry().setClipboardImage(&p));
  kv::ui::Picture back;
  ASSERT_TRUE(Entry().clipboardImage(&back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgb, p.rgb);

  kv::ui::Picture broken{4, 4, {1, 2, 3}};
  EXPECT_FALSE(Entry().setClipboardImage(&broken));
}

TEST(ModuleEntry, APictureOfTheSpoolingWindowSendsNothing) {
  kvtest::TempDir dir;
  kvtest::WriteFile(dir / "a.prn", std::string(50000, 'a'));
  kv::MemoryChannel ch;
  kv::SpoolWindow model((dir / "a.prn").string(), 0, ch, "Shop");
  const std::string png = (dir / "spooling.png").string();
  ASSERT_TRUE(Entry().render("spooling", &model, "", png.c_str()));
  QTest::qWait(50);
  EXPECT_FALSE(model.Started());
  EXPECT_TRUE(ch.WriteSizes().empty());
  QImage picture(QString::fromStdString(png));
  ASSERT_FALSE(picture.isNull());
  EXPECT_GE(picture.width(), 420);
}

}  // namespace
