// The status windows on screen (offscreen): the clicks reach the job the way
// the driver's model turns them into its record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Drivers/dialogs/status/status_window.h"
#include "Drivers/platform/ui/ui_module_abi.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/ui/module/window.h"
#include "Drivers/ui/status/status_widgets.h"
#include "support/scripted_ui.h"

namespace {

using kv::dialogs::StatusWindow;

// Drives the real status window with simulated clicks and checks what reaches the model and the
// job record. Source stands in for the running job, and the model works on its record and tick by
// reference, so a test can change them between refreshes and read back the result. The fixture
// opens the model on the real interface module, finds the Qt window by its title and closes it
// again afterwards. A click on Abort changes only the model; the record's Status follows at the
// next refresh. The last test does without the fixture and builds the table progress window
// directly from its model.
struct Source final : kv::dialogs::StatusSource {
  TJobRecord record{};
  // The clock stands still at 10,000; only openTick moves, set by the model or by the test.
  std::int32_t openTick = 0, now = 10'000;
  std::vector<std::uint8_t> planes[4];
  Source() {
    record.OutputHeight = 400;
    record.OutputWidth = 600;
    record.RibbonPasses = 4;
    record.PagesStarted = 1;
    record.ResolutionX = 300;
    record.ResolutionY = 300;
    kv::SetShortString(record.StatusText, "Printing...");
    // Each plane holds 100 * 50 = 5000 bytes, which must agree with the width and height that
    // Thumbnail reports.
    for (auto &p : planes) p.assign(100 * 50, 255);
  }
  TJobRecord &Record() override { return record; }
  bool Failed() override { return false; }
  kv::dialogs::ThumbnailView Thumbnail() override {
    kv::dialogs::ThumbnailView t;
    for (std::size_t c = 0; c < 4; ++c) t.planes[c] = planes[c];
    t.inks = 4;
    t.width = 100;
    t.height = 50;
    t.lastRow = -1;
    return t;
  }
  std::int32_t &OpenTick() override { return openTick; }
  std::int32_t Now() override { return now; }
  // The caller must pass a valid pointer, as the shown name is written without a check.
  std::string QueueName(std::string *shown) override {
    *shown = "TX40";
    return {};
  }
};

const kv::ui::UiModuleEntry *RealModule() {
  return kv_ui_module_entry(kv::ui::kUiModuleAbi);
}

class StatusWindowQt : public ::testing::Test {
 protected:
  void SetUp() override {
    auto s = std::make_unique<Source>();
    // The raw pointer is taken before ownership moves into the model. It may be used only as long
    // as model_ lives.
    src_ = s.get();
    model_ = std::make_unique<StatusWindow>(RealModule, std::move(s));
    model_->Open();
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use widget_
    // without a null check.
    ASSERT_TRUE(model_->IsOpen());
    widget_ = TopWindow("Printer Status...");
    ASSERT_NE(widget_, nullptr);
  }
  void TearDown() override {
    model_->Close();
    EXPECT_EQ(TopWindow("Printer Status..."), nullptr) << "the window is gone after Close";
  }
  // Only visible windows count, so TearDown accepts a window that has been hidden but not yet
  // deleted.
  static QWidget *TopWindow(const char *title) {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QString::fromLatin1(title) && w->isVisible()) return w;
    return nullptr;
  }
  // Returns the first button whose text matches exactly, dots included, as in "Details..", or null
  // if there is none.
  QPushButton *Button(const char *text) {
    for (auto *b : widget_->findChildren<QPushButton *>())
      if (b->text() == QString::fromLatin1(text)) return b;
    return nullptr;
  }
  QRadioButton *Radio(const char *text) {
    for (auto *b : widget_->findChildren<QRadioButton *>())
      if (b->text() == QString::fromLatin1(text)) return b;
    return nullptr;
  }
  QCheckBox *CheckBox(const char *text) {
    for (auto *b : widget_->findChildren<QCheckBox *>())
      if (b->text() == QString::fromLatin1(text)) return b;
    return nullptr;
  }
  // Radio buttons and check boxes answer clicks on their box and text, not
  // on the rest of their row.
  static void ClickBox(QAbstractButton *b) {
    // The point lies 6 pixels from the left edge at half height, which falls on the box itself.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  // Setting the tick back to 0 leaves 10,000 ticks between it and Now, whatever an earlier refresh
  // stored there. Each call thus meets the model under the same timing.
  void RefreshNow() {
    src_->openTick = 0;
    model_->Refresh();
  }

  // Declared before model_ and so destroyed after it: the scripted answers are still there while
  // the model goes away.
  kvtest::ScopedScriptedUi ui_;
  Source *src_ = nullptr;
  std::unique_ptr<StatusWindow> model_;
  QWidget *widget_ = nullptr;
};

TEST_F(StatusWindowQt, AbortClickAsksAndStopsTheJobAtTheNextRefresh) {
  ui_->answers = {kv::Answer::No, kv::Answer::Yes};
  QTest::mouseClick(Button("Abort"), Qt::LeftButton);
  RefreshNow();
  // The first answer was No, so a refresh must leave the zero that the record started with.
  EXPECT_EQ(src_->record.Status, 0);
  QTest::mouseClick(Button("Abort"), Qt::LeftButton);
  EXPECT_EQ(ui_->questions, (std::vector<std::string>{"Abort Printing?", "Abort Printing?"}));
  RefreshNow();
  EXPECT_EQ(src_->record.Status, 1);
}

TEST_F(StatusWindowQt, CloseIsRefusedAndBecomesTheAbortQuestion) {
  ui_->answers = {kv::Answer::No};
  // close() returns false when the window turns the request down.
  EXPECT_FALSE(widget_->close());
  EXPECT_TRUE(widget_->isVisible());
  EXPECT_EQ(ui_->questions, std::vector<std::string>{"Abort Printing?"});
  EXPECT_FALSE(model_->AbortRequested());
}

TEST_F(StatusWindowQt, PauseHoldsTheJobUntilItIsReleased) {
  QPushButton *pause = Button("Pause");
  QTest::mouseClick(pause, Qt::LeftButton);
  ASSERT_TRUE(model_->Paused());
  EXPECT_TRUE(pause->isChecked());
  // The job is held inside its refresh; a second click (arriving while it
  // waits for events) lets it go on.
  bool released = false;
  // The timer has to be armed before the refresh, because that call does not return while the job
  // is paused. Without it the test would hang.
  QTimer::singleShot(150, pause, [&] {
    released = true;
    QTest::mouseClick(pause, Qt::LeftButton);
  });
  // Set before the held refresh, so the label reading "123 / 400" proves that the refresh went on
  // to update the window after the release. The 400 is OutputHeight from Source.
  src_->record.CurrentRow = 123;
  RefreshNow();
  EXPECT_TRUE(released);
  EXPECT_FALSE(model_->Paused());
  EXPECT_FALSE(pause->isChecked());
  auto *scanline = widget_->findChild<QLabel *>(QStringLiteral("scanline"));
  ASSERT_NE(scanline, nullptr);
  EXPECT_EQ(scanline->text(), QStringLiteral("123 / 400"));
}

TEST_F(StatusWindowQt, DetailsSwitchesBetweenTheTwoForms) {
  auto *tabs = widget_->findChild<QTabWidget *>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(widget_->height(), kv::ui::kStatusShortHeight);
  EXPECT_FALSE(tabs->isVisible());
  QTest::mouseClick(Button("Details.."), Qt::LeftButton);
  EXPECT_TRUE(model_->Detailed());
  EXPECT_EQ(widget_->height(), kv::ui::kStatusLongHeight);
  EXPECT_TRUE(tabs->isVisible());
  QTest::mouseClick(Button("Details.."), Qt::LeftButton);
  EXPECT_EQ(widget_->height(), kv::ui::kStatusShortHeight);
}

TEST_F(StatusWindowQt, SeparationButtonsAndCheckBoxesReachTheModel) {
  // Ink set 0: the extra inks cannot be chosen.
  for (const char *name : {"Orange", "Green", "Red", "Blue"}) {
    ASSERT_NE(Radio(name), nullptr) << name;
    EXPECT_FALSE(Radio(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(Radio("Black")->isChecked());
  QTest::mouseClick(Button("Details.."), Qt::LeftButton);
  auto *tabs = widget_->findChild<QTabWidget *>();
  // The page with the ink buttons must be the current one, as simulated clicks are meant for
  // widgets on screen.
  tabs->setCurrentIndex(2);
  ClickBox(Radio("Magenta"));
  EXPECT_EQ(model_->ChosenInk(), 2);
  EXPECT_TRUE(Radio("Magenta")->isChecked());
  ClickBox(Radio("Orange"));  // disabled: no change
  EXPECT_EQ(model_->ChosenInk(), 2);
  QCheckBox *grey = CheckBox("Grayscale");
  ASSERT_NE(grey, nullptr);
  ClickBox(grey);
  EXPECT_TRUE(model_->Grayscale());
  tabs->setCurrentIndex(3);
  QCheckBox *paper = CheckBox("Include Paper");
  ASSERT_NE(paper, nullptr);
  ClickBox(paper);
  EXPECT_TRUE(model_->IncludePaper());
  // A second click on the same box must take the choice back, so the model follows both
  // directions.
  ClickBox(paper);
  EXPECT_FALSE(model_->IncludePaper());
}

TEST(TableProgressQt, ShowsTheModelsPercentAndCube) {
  kv::dialogs::TableProgressWindow model;
  model.Start();
  model.Advance(32);
  // The window is created after the first Advance and must show 50 at once. The later step to 100
  // reaches the bar only through refresh().
  auto window = kv::ui::qt::FindWindow("table_progress")(model);
  ASSERT_NE(window, nullptr);
  auto *bar = window->widget()->findChild<kv::ui::qt::Meter *>(QStringLiteral("progress"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->value(), 50);
  model.Advance(65);
  window->refresh();
  EXPECT_EQ(bar->value(), 100);
  EXPECT_EQ(window->widget()->windowTitle(), QStringLiteral("Progress"));
  // The build ends the window, not the user.
  window->widget()->show();
  EXPECT_FALSE(window->widget()->close());
}

}  // namespace
