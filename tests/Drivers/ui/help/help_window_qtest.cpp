// The help pop-up as a user meets it: pale, read-only, and gone as soon as
// it loses the focus or Escape is pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "Drivers/platform/ui/ui_module_abi.h"
#include "Drivers/ui/help/help_window.h"

namespace {

using kv::ui::qt::HelpWindow;

// The callback keeps the raw pointer, so the counter must outlive the window and any copy of the
// model. Without a counter openPdf stays empty.
kv::ui::HelpModel Model(bool pdf, int *pdfClicks = nullptr) {
  kv::ui::HelpModel m;
  m.caption = "Halftoning  [Dither]";
  m.shortcut = "Shortcut:  Ctrl + D";
  m.body = "First line.\nSecond line.";
  m.pdfEnabled = pdf;
  if (pdfClicks) m.openPdf = [pdfClicks] { ++*pdfClicks; };
  return m;
}

TEST(HelpWindow, ShowsTheTopicReadOnlyOnAPaleBackground) {
  int clicks = 0;
  HelpWindow w(Model(true, &clicks));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Halftoning  [Dither]"));
  EXPECT_EQ(w.text->toPlainText(), QStringLiteral("First line.\nSecond line."));
  EXPECT_TRUE(w.text->isReadOnly());
  EXPECT_EQ(w.text->textCursor().position(), 0);
  EXPECT_FALSE(w.text->textCursor().hasSelection());
  EXPECT_EQ(w.text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(w.shortcut->text(), QStringLiteral("Shortcut:  Ctrl + D"));
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(255, 255, 202));
  EXPECT_TRUE(w.windowFlags() & Qt::Tool);
  EXPECT_EQ(w.pdfButton->toolTip(), QStringLiteral("More Information"));
  // A disabled button ignores clicks, so this stops the test before a missing click could be
  // blamed on the callback.
  ASSERT_TRUE(w.pdfButton->isEnabled());
  QTest::mouseClick(w.pdfButton, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST(HelpWindow, NoPdfValueLeavesTheButtonOff) {
  HelpWindow w(Model(false));
  EXPECT_FALSE(w.pdfButton->isEnabled());
}

// Goes through the module's entry table, because the handle and isOpen are what tell a caller that
// the window has gone. Deactivation is tried first, then Escape, each on a newly shown window.
TEST(HelpWindow, ClosesAndGoesOnDeactivationOrEscape) {
  const kv::ui::UiModuleEntry *entry = kv_ui_module_entry(kv::ui::kUiModuleAbi);
  ASSERT_NE(entry, nullptr);
  for (bool escape : {false, true}) {
    void *handle = nullptr;
    {
      kv::ui::HelpModel model = Model(false);
      handle = entry->show("help", &model);
    }  // the window keeps its own copy of what it shows
    ASSERT_NE(handle, nullptr);
    QWidget *w = nullptr;
    // The handle is opaque, so the widget is found by its title. The visibility check passes over
    // a closed window from the first round that has not been deleted yet.
    for (QWidget *top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->windowTitle() == QStringLiteral("Halftoning  [Dither]")) w = top;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(entry->isOpen(handle));
    if (escape) {
      QTest::keyClick(w, Qt::Key_Escape);
    } else {
      QEvent deactivate(QEvent::WindowDeactivate);
      QApplication::sendEvent(w, &deactivate);
    }
    // Closing may need the event loop, which qWaitFor keeps running for up to 2 s. Only the handle
    // is used from here on, since w may already be deleted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !entry->isOpen(handle); }, 2000))
        << (escape ? "Escape" : "deactivation");
  }
}

}  // namespace
