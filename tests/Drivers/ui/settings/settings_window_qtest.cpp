// The settings dialog's wiring: clicks reach the model, the model's record is
// what a host then reads, and only OK writes the store.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Drivers/dialogs/blackgen/blackgen_editor.h"
#include "Drivers/platform/store/store.h"
#include "Drivers/print_core/settings/settings_codec.h"
#include "Drivers/ui/blackgen/blackgen_window.h"
#include "Drivers/ui/settings/settings_window.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"
#include "tests/Drivers/ui/settings/dialog_under_test.h"

namespace {

using kv::ui::qt::SettingsWindow;

class SettingsWindowTest : public ::testing::Test {
 protected:
  // What Get_Plugin_Data hands the host: the record's bytes.
  kv::SettingsBytes Blob() { return kv::EncodeSettings(dialog_.Settings()); }
  // Reads the saved settings straight from the store, past the dialog. An empty optional means
  // that nothing has been written yet, which is how the tests tell a change in memory from a saved
  // one.
  std::optional<std::vector<std::uint8_t>> Stored() {
    return dialog_.Store().ReadBinary(kv::platform::kKelvastorKey,
                                      kv::platform::kSettingsValueName);
  }
  // Looks a child up by type and object name. When there is none, it records a failure with the
  // name and still returns null.
  template <typename W>
  static W *Find(QWidget &w, const char *name) {
    W *found = w.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // The folder comes first because the dialog is built from its path. Members are destroyed in
  // reverse order, so the dialog and its store are gone before the folder is removed.
  kvtest::TempDir dir_;
  kvtest::ScopedScriptedUi ui_;
  kvtest::DialogUnderTest dialog_{dir_.path()};
};

// Reads a little-endian 32-bit value at a byte offset. For 1200 the bytes are 176, 4, 0, 0, and
// 176 + 4 * 256 = 1200. The top byte is made unsigned before the shift, so a value of 128 or more
// there does not overflow an int.
std::int32_t I32(const kv::SettingsBytes &b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST_F(SettingsWindowTest, HiResClickChangesTheBlobAndOkSavesIt) {
  SettingsWindow window(&dialog_.Model());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(window.SelectPage("General"));
  QRadioButton *hires = Find<QRadioButton>(window, "hires");
  ASSERT_NE(hires, nullptr);
  // On the indicator: a radio button takes clicks on its circle and text only.
  QTest::mouseClick(hires, Qt::LeftButton, {}, QPoint(8, hires->height() / 2));
  // Taken before OK is pressed and compared with the store at the end, so it also shows that OK
  // saves the record without altering it.
  const kv::SettingsBytes blob = Blob();
  EXPECT_EQ(I32(blob, 2048), 1200);  // ResolutionX
  EXPECT_EQ(I32(blob, 2052), 600);   // ResolutionY
  EXPECT_EQ(I32(blob, 2064), 8);     // Passes
  EXPECT_FALSE(Stored()) << "nothing is saved before OK";
  // The folder has no profile: OK asks first; the safe answer keeps it open.
  QTest::mouseClick(Find<QPushButton>(window, "ok"), Qt::LeftButton);
  EXPECT_FALSE(Stored());
  EXPECT_TRUE(window.isVisible());
  // The first OK had no scripted answer and was held back. With Yes queued, the same click passes
  // the question and saves.
  ui_->answers = {kv::Answer::Yes};
  QTest::mouseClick(Find<QPushButton>(window, "ok"), Qt::LeftButton);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  const auto stored = Stored();
  ASSERT_TRUE(stored);
  // The form with four iterators compares the lengths too, so a shorter or longer stored value
  // fails.
  EXPECT_TRUE(std::equal(stored->begin(), stored->end(), blob.begin(), blob.end()));
}

TEST_F(SettingsWindowTest, CancelLeavesTheStoreUnchanged) {
  // Settings are stored first, so the test compares against real bytes and would notice Cancel
  // overwriting or deleting them.
  ASSERT_TRUE(dialog_.Store().WriteBinary(kv::platform::kKelvastorKey,
                                          kv::platform::kSettingsValueName, Blob()));
  const auto before = Stored();
  SettingsWindow window(&dialog_.Model());
  window.show();
  window.SelectPage("Dither");
  QRadioButton *method = Find<QRadioButton>(window, "method2");
  QTest::mouseClick(method, Qt::LeftButton, {}, QPoint(8, method->height() / 2));
  EXPECT_EQ(dialog_.Settings().DitherMethod, 2);
  QTest::mouseClick(Find<QPushButton>(window, "cancel"), Qt::LeftButton);
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(dialog_.Settings().DitherMethod, 2) << "the change stays in memory";
}

// Tries a value above the range and then the highest one allowed. The 9 must leave the record at
// 0, explain itself in a message and put the old text back. The 5 must be taken, since the upper
// limit belongs to the range.
TEST_F(SettingsWindowTest, TypedInkSetOutsideTheRangeIsRefused) {
  SettingsWindow window(&dialog_.Model());
  window.show();
  window.SelectPage("Properties");
  QLineEdit *inkSet = Find<QLineEdit>(window, "inkset");
  inkSet->setFocus();
  inkSet->selectAll();
  QTest::keyClicks(inkSet, "9");
  QTest::keyClick(inkSet, Qt::Key_Return);
  EXPECT_EQ(dialog_.Settings().InkSet, 0);
  ASSERT_FALSE(ui_->messages.empty());
  EXPECT_NE(ui_->messages.back().find("InkSet must be between 0 and 5 (9 given)"),
            std::string::npos);
  EXPECT_EQ(inkSet->text(), "0");
  // Selecting the text again lets the 5 replace the restored 0 instead of being typed next to it.
  inkSet->selectAll();
  QTest::keyClicks(inkSet, "5");
  QTest::keyClick(inkSet, Qt::Key_Return);
  EXPECT_EQ(dialog_.Settings().InkSet, 5);
}

TEST(BlackGenWindowTest, SpinEditsEditTheRecordAndCancelPutsItBack) {
  TBlackGenSettings record{0.4, 0.5, 0.7, 1.0, 900, 1};
  // The editor changes this record directly, without waiting for OK, which is why the checks below
  // can read it after each spin box.
  kv::dialogs::BlackGenEditor model(record, kv::dialogs::IdentityBlackGenTables());
  kv::ui::qt::BlackGenWindow window(&model);
  window.show();
  const auto spins = window.findChildren<QDoubleSpinBox *>();
  ASSERT_EQ(spins.size(), 5);
  spins[0]->setValue(0.25);
  EXPECT_EQ(record.X1, 0.25);
  // The box and the record use different scales: 400 in the box becomes 1020 in the record, a
  // factor of 2.55.
  spins[4]->setValue(400.0);
  EXPECT_EQ(record.MaxInk, 1020);
  // Cancel has to undo edits that are already in the record, so the starting values 0.4 and 900
  // must come back.
  QTest::mouseClick(window.findChild<QPushButton *>("cancel"), Qt::LeftButton);
  EXPECT_EQ(record.X1, 0.4);
  EXPECT_EQ(record.MaxInk, 900);
}

}  // namespace
