// The monitor tool's window over its driver half: refused field values
// spring back, the sliders change the fields, Apply closes after "Yes".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/dialogs/monitor/monitor_tool.h"
#include "Drivers/ui/monitor/monitor_window.h"
#include "support/scripted_ui.h"

namespace {

using kv::ui::qt::MonitorWindow;

// The monitor record belongs to the shared colour engine, so the constructor copies it before a
// test touches it. The settings file is replaced by a document in memory.
struct Fixture {
  Fixture() : saved(kv::gamut::ColourEngine().preview.Monitor) {}
  // Writing the saved record back is followed by applying it, so settings left by one test do not
  // carry into the next.
  ~Fixture() {
    kv::gamut::ColourEngine().preview.Monitor = saved;
    kv::gamut::ApplyMonitorSettings(saved);
  }
  // The load and save lambdas capture this fixture, so it must outlive the tool that holds them.
  // Each test declares the fixture first and the tool and window after it, which destroys them in
  // the right order.
  kv::dialogs::MonitorFiles Files() {
    return {[this] { return doc; },
            [this](const kv::ini::IniFile &d) {
              doc = d;
              return true;
            },
            "/X/Monitors.ini",
            [](const std::vector<std::string> &, std::string *) { return true; }};
  }
  kv::gamut::TMonitorSettings saved;
  // The section numbers skip MON_1, so list position and section number differ: index 1 in the
  // window's list is MON_2, whose RG gives the 2.4 checked below.
  kv::ini::IniFile doc =
      kv::ini::IniFile::Parse("[MON_0]\nDESC=Current\n[MON_2]\nDESC=Studio\nRG=2.4\n");
  kvtest::ScopedScriptedUi ui;
};

TEST(MonitorWindow, RefusedValuesSpringBackAndSlidersFillTheFields) {
  Fixture f;
  kv::dialogs::MonitorTool tool(f.Files());
  MonitorWindow w(tool);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Monitor Calibration Tool"));
  ASSERT_EQ(w.fields.size(), 21u);
  EXPECT_EQ(w.fields[3]->text(), QStringLiteral("2.20000"));
  EXPECT_EQ(w.gammaSliders[0]->value(), 186);
  EXPECT_EQ(w.statusText->text(), QStringLiteral("/x/monitors.ini"));
  ASSERT_EQ(w.monitorList->count(), 2);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.fields[3]->setFocus();
  w.fields[3]->selectAll();
  // The whole text is selected, so the typed 0 replaces 2.20000 instead of being added to it.
  // Return commits the entry and triggers the refusal.
  QTest::keyClicks(w.fields[3], "0");
  QTest::keyClick(w.fields[3], Qt::Key_Return);
  EXPECT_EQ(w.fields[3]->text(), QStringLiteral("2.20000")) << "a gamma of 0 is refused";
  w.brightnessSlider->setValue(50);
  // 148.41 is e to the fifth power to two decimals. Comparing six characters leaves further
  // decimals open.
  EXPECT_EQ(w.fields[18]->text().left(6), QStringLiteral("148.41"));
  w.monitorList->setCurrentIndex(1);
  // Changing the index from code does not emit activated, which Qt keeps for a user's choice, so
  // the test emits it by hand.
  emit w.monitorList->activated(1);
  EXPECT_EQ(w.fields[3]->text(), QStringLiteral("2.40000"));
  EXPECT_EQ(w.gammaSliders[0]->value(), 191);
}

TEST(MonitorWindow, ApplyRecordsOnYesAndCloses) {
  Fixture f;
  kv::dialogs::MonitorTool tool(f.Files());
  MonitorWindow w(tool);
  w.show();
  // The answer is queued before the click because the question is asked while Apply runs.
  f.ui->answers.push_back(kv::Answer::Yes);
  QTest::mouseClick(w.applyButton, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  ASSERT_EQ(f.ui->questions.size(), 1u);
  EXPECT_EQ(f.ui->questions[0], "Record changes to Settings?");
  EXPECT_EQ(f.doc.ReadString("MON_0", "DESC", ""), "Current");
  // FB was not in the starting document, so finding it shows that Apply wrote to the section,
  // while DESC above kept its text.
  EXPECT_TRUE(f.doc.Find("MON_0", "FB").has_value());
}

}  // namespace
