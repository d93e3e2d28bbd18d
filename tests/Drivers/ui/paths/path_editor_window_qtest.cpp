// The path editor window: filled once when it opens, defaults on request,
// and OK through the driver half with what the user typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "Drivers/ui/paths/path_editor_window.h"

namespace {

using kv::ui::qt::PathEditorWindow;

// Counts how often the window asks for values and keeps every list it hands back. Stored and
// default folders have different texts, so a field's content tells which call filled it.
struct CountingModel final : kv::ui::PathEditorModel {
  std::vector<kv::ui::PathField> Fields() const override {
    std::vector<kv::ui::PathField> f;
    // Fields 0 to 2 fall in the group "Work files" and fields 3 to 9 in "Output", so the window
    // has two groups to lay out from ten fields.
    for (int i = 0; i < 10; ++i)
      f.push_back({"Field " + std::to_string(i) + ":", i < 3 ? "Work files" : "Output"});
    return f;
  }
  std::vector<std::string> Current() override {
    ++currentCalls;
    return std::vector<std::string>(10, "/stored/");
  }
  std::vector<std::string> Defaults() override {
    ++defaultsCalls;
    return std::vector<std::string>(10, "/default/");
  }
  void Accept(const std::vector<std::string> &v) override { accepted.push_back(v); }
  int currentCalls = 0, defaultsCalls = 0;
  std::vector<std::vector<std::string>> accepted;
};

TEST(PathEditorWindow, EditsSurviveReactivation) {
  CountingModel model;
  PathEditorWindow w(model);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("System Path Editor"));
  ASSERT_EQ(w.fields.size(), 10u);
  EXPECT_EQ(w.fields[4]->text(), QStringLiteral("/stored/"));
  EXPECT_EQ(w.fields[4]->toolTip(), QStringLiteral("/stored/")) << "the hint shows the folder";
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.fields[4]->clear();
  QTest::keyClicks(w.fields[4], "/typed/");
  // What the browse dialog's closing does to its parent.
  QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
  // sendEvent delivers both events before it returns. The short wait after them lets queued work
  // run too, so a refill that was merely postponed would also show up in the checks.
  QApplication::sendEvent(&w, &deactivate);
  QApplication::sendEvent(&w, &activate);
  QTest::qWait(10);
  EXPECT_EQ(w.fields[4]->text(), QStringLiteral("/typed/"));
  // The one call is the fill made when the window was built. A second call would mean that
  // reactivation read the stored folders again and put the typed text at risk.
  EXPECT_EQ(model.currentCalls, 1);
}

TEST(PathEditorWindow, DefaultsFillEveryFieldAndOkHandsOverTheTexts) {
  CountingModel model;
  PathEditorWindow w(model);
  w.show();
  QTest::mouseClick(w.defaultsButton, Qt::LeftButton);
  EXPECT_EQ(model.defaultsCalls, 1);
  // Every field is checked because a default that missed one would leave "/stored/" in it, and OK
  // would then hand over a mixture.
  for (QLineEdit *f : w.fields) EXPECT_EQ(f->text(), QStringLiteral("/default/"));
  EXPECT_TRUE(model.accepted.empty()) << "defaults are not stored by themselves";
  // One field is changed after the defaults went in. The accepted list must then hold "/mine/" at
  // 0 and "/default/" at 1, which shows that OK reads the fields themselves and keeps their order.
  w.fields[0]->setText(QStringLiteral("/mine/"));
  QTest::mouseClick(w.okButton, Qt::LeftButton);
  ASSERT_EQ(model.accepted.size(), 1u);
  EXPECT_EQ(model.accepted[0][0], "/mine/");
  EXPECT_EQ(model.accepted[0][1], "/default/");
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(w.okButton->toolTip(), QStringLiteral("Update Paths"));
  EXPECT_EQ(w.cancelButton->toolTip(), QStringLiteral("Forget It"));
}

TEST(PathEditorWindow, CancelStoresNothing) {
  CountingModel model;
  PathEditorWindow w(model);
  w.show();
  // The edit gives Cancel something to discard; without it an empty accepted list would prove
  // little.
  w.fields[2]->setText(QStringLiteral("/changed/"));
  QTest::mouseClick(w.cancelButton, Qt::LeftButton);
  EXPECT_TRUE(model.accepted.empty());
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

}  // namespace
