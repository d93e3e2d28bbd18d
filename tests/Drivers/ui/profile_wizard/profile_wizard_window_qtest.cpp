// The profile wizard window over its driver half: page buttons, the
// summary's OK, Custom hiding the other resolutions, OK handing back what
// was typed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "Drivers/dialogs/profile_wizard/profile_wizard.h"
#include "Drivers/ui/profile_wizard/profile_wizard_window.h"
#include "support/test_support.h"

namespace {

namespace ps = kv::dialogs::profile_service;
using kv::ui::qt::ProfileWizardWindow;

TEST(ProfileWizardWindow, WalksThePagesAndAcceptsOnlyWithTheRequiredFields) {
  kvtest::TempDir dir;
  // The model works on this record in place: the checks after OK read the same variable. It must
  // therefore outlive both the model and the window.
  ps::ProfileSheetInfo record = ps::PresetProfileSheetInfo(0);
  record[ps::kResolution] = "NORMAL";
  kv::dialogs::ProfileWizard model(record, dir / "profilewiz.ini");
  ProfileWizardWindow w(model);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Profile Maker Wizard"));
  EXPECT_FALSE(w.backButton->isEnabled());
  EXPECT_TRUE(w.nextButton->isEnabled());
  // The window is not shown in this test, and isVisible is false for every child of an unshown
  // window. isHidden reports whether the button itself was hidden, so it still tells the two
  // states apart.
  EXPECT_TRUE(w.okButton->isHidden());
  EXPECT_TRUE(w.resolutions[1]->isChecked());
  EXPECT_EQ(w.printerModel->currentText(), QStringLiteral("Vantor TX40 V2.10"));

  // Five clicks lead from page 0 to page 5, the summary, where Next has nowhere left to go.
  for (int i = 0; i < 5; ++i) QTest::mouseClick(w.nextButton, Qt::LeftButton);
  EXPECT_EQ(w.stack->currentIndex(), 5);
  EXPECT_FALSE(w.nextButton->isEnabled());
  EXPECT_FALSE(w.okButton->isHidden());
  EXPECT_FALSE(w.okButton->isEnabled());
  EXPECT_EQ(w.summary->toPlainText(),
            QStringLiteral("Not all the required fields have been completed."));

  w.goTo(1);
  // Fields 0 and 7 are filled here, the business name and an address for mail. With these two the
  // summary stops refusing.
  QTest::keyClicks(w.details[0], "Acme Signs");
  QTest::keyClicks(w.details[7], "ops@acme.example");
  w.resolutions[3]->setChecked(true);  // Custom
  // Choosing Custom hides the first resolution but keeps its own button, so the user can still see
  // what is selected.
  EXPECT_TRUE(w.resolutions[0]->isHidden());
  EXPECT_FALSE(w.resolutions[3]->isHidden());
  // This is the same page that refused earlier, so OK and the summary text must follow the fields
  // as they are now and not as they were on the first visit.
  w.goTo(5);
  EXPECT_TRUE(w.okButton->isEnabled());
  EXPECT_TRUE(w.summary->toPlainText().startsWith(QStringLiteral("Name          \tAcme Signs\n")));
  QTest::mouseClick(w.okButton, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(record[ps::kBusinessName], "Acme Signs");
  EXPECT_EQ(record[ps::kResolution], "CUSTOM");
  EXPECT_EQ(record[ps::kMediaType], "GLOSS");  // the first entry when none was set
}

TEST(ProfileWizardWindow, CancelLeavesTheRecord) {
  kvtest::TempDir dir;
  ps::ProfileSheetInfo record = ps::PresetProfileSheetInfo(0);
  // The copy is taken before the model sees the record, so the comparison at the end covers every
  // field and not just the one typed into.
  const ps::ProfileSheetInfo before = record;
  kv::dialogs::ProfileWizard model(record, dir / "profilewiz.ini");
  ProfileWizardWindow w(model);
  QTest::keyClicks(w.details[0], "Typed");
  QTest::mouseClick(w.cancelButton, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(record, before);
}

}  // namespace
