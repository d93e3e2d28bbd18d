// The sample wizard's window over its driver half: the pages in order with
// their buttons, and the layout following the tile size as it changes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <initializer_list>
#include <vector>

#include "Drivers/dialogs/samples/colour_charts_dialog.h"
#include "Drivers/dialogs/samples/sample_wizard_model.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/ui/samples/colour_charts_window.h"
#include "Drivers/ui/samples/model_picture.h"
#include "Drivers/ui/samples/sample_wizard_window.h"
#include "support/scripted_ui.h"

namespace {

using kv::ui::qt::ColourChartsWindow;
using kv::ui::qt::SampleWizardWindow;

// Builds the input for a wizard with the given number of sample windows, named "Window 1" upwards.
// The date is fixed and the thumbnails are blank bitmaps of exactly the preview size, so no test
// depends on the clock or on a loaded profile.
kv::dialogs::SampleWizardSetup WizardSetup(int windows) {
  kv::dialogs::SampleWizardSetup s;
  s.input.gmwName = "GMW0003.GMW";
  for (int k = 0; k < windows; ++k) {
    // The braces zero the whole record before its description is set, so no field holds a leftover
    // value.
    TGmaRecord r{};
    kv::SetShortString(r.Description, "Window " + std::to_string(k + 1));
    s.input.windows.push_back(r);
  }
  s.previewWidth = 200;
  s.previewHeight = 150;
  s.thumbnail = [](const TGmaRecord &) { return kv::gamut::Bitmap24(200, 150); };
  s.date = "2026-12-24";
  return s;
}

TEST(SampleWizardWindow, NextAndBackWalkThePagesInOrder) {
  kvtest::ScopedScriptedUi ui;
  int chartsOpened = 0;
  kv::dialogs::SampleWizardSetup s = WizardSetup(13);
  // The callback is set before the setup is moved into the model. It captures the counter by
  // reference, and the counter is declared earlier, so it outlives the model.
  s.openCharts = [&] { ++chartsOpened; };
  kv::dialogs::SampleWizard model(std::move(s));
  SampleWizardWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Print GMA Samples (GMW0003.GMW)"));
  ASSERT_EQ(w.stack->count(), 5);
  EXPECT_EQ(w.pages(), (QStringList{"Introduction", "Sample Size", "Company Information",
                                    "Printer Layout", "Finish"}));
  EXPECT_EQ(w.backButton->text(), QStringLiteral("< &Back"));
  EXPECT_EQ(w.nextButton->text(), QStringLiteral("Next >"));
  // One row of the walk: the button to click, the page it must lead to and the state of the three
  // buttons there. A null button checks the state the window opens in.
  struct Step {
    QPushButton *click;
    int page;
    bool back, next, print;
  };
  // The walk goes forward from page 0 to 4 and then back to 2. Back is off on page 0 alone, and on
  // page 4 Next is off while Print appears. The two steps back check that Print disappears again
  // and Next returns.
  const Step steps[] = {{nullptr, 0, false, true, false},     {w.nextButton, 1, true, true, false},
                        {w.nextButton, 2, true, true, false}, {w.nextButton, 3, true, true, false},
                        {w.nextButton, 4, true, false, true}, {w.backButton, 3, true, true, false},
                        {w.backButton, 2, true, true, false}};
  for (const Step &step : steps) {
    if (step.click) QTest::mouseClick(step.click, Qt::LeftButton);
    EXPECT_EQ(w.stack->currentIndex(), step.page);
    EXPECT_EQ(w.backButton->isEnabled(), step.back) << step.page;
    EXPECT_EQ(w.nextButton->isEnabled(), step.next) << step.page;
    EXPECT_EQ(w.printButton->isVisible(), step.print) << step.page;
  }
  w.goTo(0);
  QTest::mouseClick(w.chartsButton, Qt::LeftButton);
  EXPECT_EQ(chartsOpened, 1);
}

// Thirteen samples make the layouts easy to check by hand. Five across need 3 rows (15 places),
// three across need 5 rows, and two across need 7 rows (14 places). Larger tiles leave fewer
// across, so the row count grows.
TEST(SampleWizardWindow, TheLayoutFollowsTheTileSize) {
  kvtest::ScopedScriptedUi ui;
  kv::dialogs::SampleWizard model(WizardSetup(13));
  SampleWizardWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.goTo(1);
  ASSERT_EQ(w.tileChoices.size(), 3u);
  EXPECT_TRUE(w.tileChoices[0]->isChecked());
  EXPECT_EQ(w.layoutLabel->text(), QStringLiteral("5 x 3 tiles."));
  EXPECT_EQ(w.tileEdit->text(), QStringLiteral("25.4 mm"));
  // click acts like the user's click and emits clicked, which setChecked alone would not do.
  w.tileChoices[1]->click();
  EXPECT_EQ(w.layoutLabel->text(), QStringLiteral("3 x 5 tiles."));
  EXPECT_EQ(w.sizeLayoutLabel->text(), QStringLiteral("Layout: 3 x 5 tiles."));
  EXPECT_EQ(w.tileEdit->text(), QStringLiteral("50.8 mm"));
  // A length typed with its unit; the choice that matches it follows.
  w.tileEdit->setFocus();
  w.tileEdit->selectAll();
  // 3 inches are 3 x 25.4 = 76.2 mm. Return commits the text, the field is rewritten in
  // millimetres, and the third choice becomes checked because it stands for the same length.
  QTest::keyClicks(w.tileEdit, "3 in");
  QTest::keyClick(w.tileEdit, Qt::Key_Return);
  EXPECT_EQ(w.layoutLabel->text(), QStringLiteral("2 x 7 tiles."));
  EXPECT_TRUE(w.tileChoices[2]->isChecked());
  EXPECT_EQ(w.tileEdit->text(), QStringLiteral("76.2 mm"));
  w.goTo(3);
  // The tile stays at 76.2 mm, but the wider media takes three across instead of two, so 13
  // samples need 5 rows instead of 7.
  w.pageChoices[1]->click();  // the 323 mm media
  EXPECT_EQ(w.pageWidth->text(), QStringLiteral("323.0 mm"));
  EXPECT_EQ(w.layoutLabel->text(), QStringLiteral("3 x 5 tiles."));
  EXPECT_EQ(w.totalWidth->text().toStdString(), model.TotalWidthText());
}

// Runs the same print twice, with a handler that reports failure and then one that reports
// success. Each round has its own scripted user interface, so the single message expected below
// belongs to that round.
TEST(SampleWizardWindow, PrintClosesWithOkOnlyWhenTheSheetPrinted) {
  for (const bool printed : {false, true}) {
    kvtest::ScopedScriptedUi ui;
    kv::Driver().PrintRequest = [printed](std::int32_t, const KvBitmap *, std::int32_t,
                                          std::int32_t) { return printed; };
    kv::dialogs::SampleWizard model(WizardSetup(3));
    SampleWizardWindow w(model);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.goTo(4);
    QTest::mouseClick(w.printButton, Qt::LeftButton);
    // The driver state outlives the test, so the handler is taken out as soon as the click
    // returns.
    kv::Driver().PrintRequest = nullptr;
    EXPECT_EQ(w.isVisible(), !printed) << printed;
    // Rejected is 0, the result a QDialog starts with. In the failed round it means that the
    // dialog has not finished, which fits the window still being visible.
    EXPECT_EQ(w.result(), printed ? QDialog::Accepted : QDialog::Rejected) << printed;
    EXPECT_EQ(w.progressText->text(), QStringLiteral("Printing")) << printed;
    EXPECT_TRUE(w.cancelButton->isEnabled()) << printed;
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0],
              printed ? kv::dialogs::kSamplesPrinted : kv::dialogs::kSamplesNotPrinted);
  }
}

// What the window lets the user do while its print is with the handler: a
// click on a button or a close there would start a second print or free
// the window under the running one.
struct WhilePrinting {
  // Holds one entry per control, in the order the handler visits them. It stays empty if the
  // handler is not called, and the comparison with five false values then fails.
  std::vector<bool> enabled;
  // Starts as false so that a handler which did not run cannot pass for a window that stayed open.
  bool visibleAfterClose = false;
};

TEST(SampleWizardWindow, NoButtonWorksAndTheWindowStaysOpenWhileTheSheetPrints) {
  kvtest::ScopedScriptedUi ui;
  kv::dialogs::SampleWizard model(WizardSetup(3));
  SampleWizardWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.goTo(4);
  WhilePrinting seen;
  // The handler runs inside the click below, so what it sees is the window in the middle of a
  // print. It captures local variables by reference and is therefore removed right after the
  // click.
  kv::Driver().PrintRequest = [&](std::int32_t, const KvBitmap *, std::int32_t, std::int32_t) {
    for (QPushButton *b :
         {w.backButton, w.nextButton, w.printButton, w.cancelButton, w.chartsButton})
      seen.enabled.push_back(b->isEnabled());
    // Asks the window to close from inside the print, as Cancel or Escape would. The request must
    // have no effect until the handler has returned.
    w.reject();
    seen.visibleAfterClose = w.isVisible();
    // A failed print keeps the wizard open, so the buttons can be checked after the run as well.
    return false;
  };
  QTest::mouseClick(w.printButton, Qt::LeftButton);
  kv::Driver().PrintRequest = nullptr;
  EXPECT_EQ(seen.enabled, std::vector<bool>(5, false));
  EXPECT_TRUE(seen.visibleAfterClose);
  // Once it is over, the last page's buttons work again.
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.backButton->isEnabled());
  EXPECT_FALSE(w.nextButton->isEnabled());
  EXPECT_TRUE(w.printButton->isEnabled());
  EXPECT_TRUE(w.cancelButton->isEnabled());
  // The same call that was ignored during the print closes the window now, so the block ends with
  // the print.
  w.reject();
  EXPECT_FALSE(w.isVisible());
}

TEST(ColourChartsWindow, NoButtonWorksAndTheWindowStaysOpenWhileTheChartPrints) {
  kvtest::ScopedScriptedUi ui;
  // The text and both answers are queued before the click, because the dialog asks for them while
  // the print request is being handled.
  ui->inputs = {"Window test chart"};
  ui->answers = {kv::Answer::Yes, kv::Answer::No};  // print it, do not keep it
  kv::dialogs::ColourChartsDialog model(200);
  ColourChartsWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  WhilePrinting seen;
  kv::Driver().PrintRequest = [&](std::int32_t, const KvBitmap *, std::int32_t, std::int32_t) {
    for (QWidget *c : std::initializer_list<QWidget *>{w.printButton, w.cancelButton, w.hueEdit,
                                                       w.strip, w.standardHues})
      seen.enabled.push_back(c->isEnabled());
    w.reject();
    seen.visibleAfterClose = w.isVisible();
    // Success is reported here, and the window is still expected to be open afterwards. Unlike the
    // wizard, the charts window does not close on a successful print.
    return true;
  };
  QTest::mouseClick(w.printButton, Qt::LeftButton);
  kv::Driver().PrintRequest = nullptr;
  EXPECT_TRUE(model.LastPrint().printed);
  EXPECT_EQ(seen.enabled, std::vector<bool>(5, false));
  EXPECT_TRUE(seen.visibleAfterClose);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.printButton->isEnabled());
  EXPECT_TRUE(w.cancelButton->isEnabled());
  QTest::mouseClick(w.cancelButton, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

TEST(ColourChartsWindow, DraggingOnTheStripSetsTheHueAndTheNearestStandardHue) {
  kvtest::ScopedScriptedUi ui;
  kv::dialogs::ColourChartsDialog model(200);
  ColourChartsWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const int width = w.strip->width();
  ASSERT_GT(width, 100);
  // Turns a hue into a pixel and back as the strip is expected to. The added 1 makes up for the
  // truncation: at a width of 500, hue 100 gives 138 + 1 = 139, and 139 * 360 / 500 is 100 in
  // whole degrees. Pixel 138 would give 99.
  auto xAt = [&](double hue) { return static_cast<int>(hue * width / 360.0) + 1; };
  auto hueAt = [&](int x) { return static_cast<double>(x * 360 / width); };
  const int y = w.strip->height() / 2;
  // The button is pressed here and released further down, so the moves in between count as one
  // drag.
  QTest::mousePress(w.strip, Qt::LeftButton, {}, QPoint(xAt(30), y));
  EXPECT_EQ(model.Hue(), hueAt(xAt(30)));
  EXPECT_EQ(w.standardHues->currentItem()->text(), QStringLiteral("Red"));
  QTest::mouseMove(w.strip, QPoint(xAt(100), y));
  EXPECT_EQ(model.Hue(), hueAt(xAt(100)));
  EXPECT_EQ(w.standardHues->currentItem()->text(), QStringLiteral("Yellow"));
  QTest::mouseMove(w.strip, QPoint(xAt(340), y));
  QTest::mouseRelease(w.strip, Qt::LeftButton, {}, QPoint(xAt(340), y));
  EXPECT_EQ(w.standardHues->currentItem()->text(), QStringLiteral("Magenta"));
  EXPECT_EQ(w.hueEdit->text().toStdString(), model.HueText());
  EXPECT_TRUE(w.status->text().startsWith(QStringLiteral("Magenta (")));
  // Once released, moving no longer changes the hue.
  const double kept = model.Hue();
  // A move without a pressed button must leave the hue alone, so the value is compared with the
  // one kept from the drag.
  QTest::mouseMove(w.strip, QPoint(xAt(10), y));
  EXPECT_EQ(model.Hue(), kept);
  // Choosing a standard hue sets its angle.
  w.standardHues->setCurrentRow(7);
  // The field shows the angle with two decimals, while the status line rounds the same angle to
  // 198.
  EXPECT_EQ(w.hueEdit->text(), QStringLiteral("197.87"));
  EXPECT_TRUE(w.status->text().startsWith(QStringLiteral("Cyan (198)  Cusp C*=")));
}

}  // namespace
