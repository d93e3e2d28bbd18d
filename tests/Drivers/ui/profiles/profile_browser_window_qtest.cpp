// The profile browser's window over its driver half: the tree the filters
// leave, what a profile shows, and Select closing only on a compiled one.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "Drivers/dialogs/profiles/profile_browser.h"
#include "Drivers/ui/profiles/profile_browser_window.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace {

using kv::ui::qt::ProfileBrowserWindow;

TEST(ProfileBrowserWindow, FiltersTreeAndSelection) {
  kvtest::TempDir dir;
  const auto samples = kvtest::SourceDir() / "samples" / "profiles";
  // The sample profile is copied together with its LUT file. The second profile, written below,
  // gets no LUT, which gives the test one compiled and one uncompiled entry.
  for (const char *f : {"TX40_CMYK_Resin_Paper_600.icc", "TX40_CMYK_Resin_Paper_600.LUT"})
    std::filesystem::copy_file(samples / f, dir / f);
  // This profile is plain text with nothing but the search fields. Its media is FILM, which the
  // filter further down picks out, while the sample's is not.
  kvtest::WriteFile(dir / "w.icc",
                    "[Search Info]\nProfile_Catagory=CLR\nPRN_Catagory=VANTOR_TX\n"
                    "MEDIA_Catagory=FILM\nINK_Catagory=WAX\nINK_Set=CMYK\nOutput_Catagory=FINE\n");
  kvtest::ScopedScriptedUi ui;
  kv::dialogs::ProfileBrowserServices s;
  s.profileDir = dir.path();
  s.run = [](const std::vector<std::string> &, int *code) {
    *code = 1;
    return std::string();
  };
  s.launch = [](const std::vector<std::string> &, std::string *) { return true; };
  // The services are moved into the model, so the callbacks have to be set before this line.
  kv::dialogs::ProfileBrowser model(std::move(s));
  ProfileBrowserWindow w(model);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Profile Manager V2.0"));
  EXPECT_EQ(w.filters[1]->itemText(0), QStringLiteral("All Media"));
  EXPECT_EQ(w.matching->text(), QStringLiteral("Matching Profiles: 2 profiles found"));
  EXPECT_EQ(w.pathText->text(), QStringLiteral("No Profile Loaded."));
  w.show();
  // Media "Film": only the wax profile remains.
  const int film = w.filters[1]->findText(QStringLiteral("Film"));
  // findText gives -1 when the entry is missing, and index 0 is "All Media". Anything above 0 is
  // therefore a real media filter.
  ASSERT_GT(film, 0);
  // The signal is emitted by hand with the index as its argument, standing for the user's choice
  // in the list.
  emit w.filters[1]->activated(film);
  EXPECT_EQ(w.matching->text(), QStringLiteral("Matching Profiles: 1 profiles found"));
  // With one profile left, the last item is the wax profile, as the file name check below
  // confirms.
  w.tree->setCurrentItem(w.items.back());
  EXPECT_FALSE(w.compiled->isChecked());
  EXPECT_TRUE(w.warning->isVisible());
  EXPECT_EQ(w.fileName->text(), QString::fromStdString((dir / "w.icc").string()));
  QTest::mouseClick(w.selectButton, Qt::LeftButton);  // the question takes its safe No
  EXPECT_NE(w.result(), QDialog::Accepted);
  // Back to every profile; the sample is compiled and selects.
  QTest::mouseClick(w.resetButton, Qt::LeftButton);
  // The item is looked up by the start of its text, because after the reset both profiles are
  // listed again and the test does not rely on their order.
  for (std::size_t i = 0; i < w.items.size(); ++i)
    if (w.items[i]->text(0).startsWith(QStringLiteral("Vantor TX40 Resin")))
      w.tree->setCurrentItem(w.items[i]);
  EXPECT_TRUE(w.compiled->isChecked());
  EXPECT_FALSE(w.warning->isVisible());
  EXPECT_FALSE(w.gamutPicture->pixmap().isNull());
  QTest::mouseClick(w.selectButton, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Chosen is read from the model after the window has accepted, which is how the caller learns
  // which file was picked.
  EXPECT_EQ(model.Chosen(), dir / "TX40_CMYK_Resin_Paper_600.icc");
}

}  // namespace
