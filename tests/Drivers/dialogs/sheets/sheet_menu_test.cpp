// The dialog's sheet entries ask before they print: answered No, or with
// nobody to answer, nothing prints.
#include "Drivers/dialogs/sheets/sheet_menu.h"

#include <gtest/gtest.h>

#include "Drivers/job/driver_state.h"
#include "support/scripted_ui.h"

namespace kv::dialogs::sheets {
namespace {

TEST(SheetMenu, EveryEntryAsksItsQuestionAndPrintsNothingOnNo) {
  struct Case {
    const char *name;
    bool (*run)();
    const char *question;  // the first question, or null when a prompt comes first
  };
  for (const Case &c : {
           Case{"test page", MenuTestPage, kAskTestPage},
           Case{"linear curve", MenuLinearCurveTest, kAskLinearCurve},
           Case{"single ramp", MenuSingleRamp, kAskSingleRamp},
           Case{"saved patches", MenuPrintSavedPatches, nullptr},
           Case{"custom profile 1", MenuCustomProfilePart1, nullptr},
           Case{"custom profile 2", MenuCustomProfilePart2, nullptr},
       }) {
    SCOPED_TRACE(c.name);
    kvtest::ScopedScriptedUi ui;
    ui->answers = {Answer::No};
    EXPECT_FALSE(c.run());
    if (c.question) {
      ASSERT_EQ(ui->questions.size(), 1u);
      EXPECT_EQ(ui->questions[0], c.question);
    } else {
      EXPECT_TRUE(ui->questions.empty());  // its file or wizard was cancelled first
    }
    EXPECT_FALSE(Driver().Job.Prepared);
  }
  kvtest::ScopedScriptedUi ui;
  // Without a gamma typed (a cancelled input box) the patches do not print.
  EXPECT_FALSE(MenuColourPatches(20, "", ""));
  EXPECT_TRUE(ui->questions.empty());
  // A chosen profile skips the gamma and asks whether the printer is ready.
  ui->answers = {Answer::No};
  EXPECT_FALSE(MenuColourPatches(20, "/some/profile.icc", ""));
  ASSERT_EQ(ui->questions.size(), 1u);
  EXPECT_EQ(ui->questions[0], kAskReady);
  EXPECT_FALSE(MenuPrintProfile(""));  // the wizard is cancelled headless
  EXPECT_EQ(ui->questions.size(), 1u);
}

TEST(SheetMenu, CalcInkMixtureCopiesTheAmountsButNeverAComplaint) {
  kvtest::ScopedScriptedUi ui;
  ui->inputs = {"10 20 30 127 0"};  // a spot code: no inks to name
  MenuCalcInkMixture();
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_FALSE(Ui().ClipboardText().has_value());
  ui->inputs = {"10 20 30 1 0.45"};  // black only
  MenuCalcInkMixture();
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(Ui().ClipboardText(), ui->messages[1]);
  EXPECT_NE(ui->messages[1].find("K: "), std::string::npos);
}

}  // namespace
}  // namespace kv::dialogs::sheets
