/*
 * Drives the monitor tool without its window: edits, slider moves and list actions go in, and the
 * fields, the ini document and the colour engine are checked. The fixture replaces the file and
 * the program launch with callbacks on its own members, and the scripted UI supplies answers and
 * names, which must be queued before the call that asks for them. The engine's monitor settings
 * are shared state, so they are saved before each test and put back after it.
 */
#include "Drivers/dialogs/monitor/monitor_tool.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "support/scripted_ui.h"
#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::dialogs;
using kv::gamut::ColourEngine;

class MonitorToolTest : public previewtest::EngineState {
 protected:
  void SetUp() override {
    previewtest::EngineState::SetUp();
    saved_ = ColourEngine().preview.Monitor;
    doc = kv::ini::IniFile::Parse(
        "[MON_0]\nDESC=Current\nRG=2.2\n[MON_3]\nDESC=Studio\nRG=2.4\nGG=2.4\nBG=2.4\nFB=160\n");
  }
  void TearDown() override {
    ColourEngine().preview.Monitor = saved_;
    previewtest::EngineState::TearDown();
  }
  // The callbacks capture the fixture, so a tool made from them must not outlive it. Loading
  // returns a copy of doc, and only the save callback changes the original, which is why doc and
  // saves show what was really written.
  MonitorFiles Files() {
    return {[this] { return doc; },
            [this](const kv::ini::IniFile &d) {
              doc = d;
              ++saves;
              return true;
            },
            "/Opt/Kelvastor/Monitors.ini",
            [this](const std::vector<std::string> &argv, std::string *) {
              launched = argv;
              return true;
            }};
  }
  kv::ini::IniFile doc;
  int saves = 0;
  std::vector<std::string> launched;
  kvtest::ScopedScriptedUi ui;
  kv::gamut::TMonitorSettings saved_;
};

TEST_F(MonitorToolTest, RefusedValuesKeepTheFieldAndNeverReachTheFile) {
  MonitorTool tool(Files());
  // The status shows the path in lower case, while the editor launched in the last test gets it as
  // written.
  EXPECT_EQ(tool.StatusText(), "/opt/kelvastor/monitors.ini");
  struct Case {
    int field;
    std::string text;
    std::string shown;
  } cases[] = {
      {3, "0", "2.20000"},                             // red gamma 0
      {7, "-1.8", "2.20000"},                          // green gamma below 0
      {11, "nan", "2.20000"},                          // blue gamma no number
      {13, "0", "1.00000"},                            // white Y
      {18, "-5", "80.00000"},                          // field brightness
      {18, "abc", "80.00000"}, {3, "1.8", "1.80000"},  // a good value is taken
      {0, "abc", "0.00000"},                           // a primary's X may be 0
  };
  // The cases share one tool, so order matters: red gamma must still be 2.2 when 0 is refused, and
  // the 1.8 taken later is the value Apply writes.
  for (const Case &c : cases) {
    tool.EditField(c.field, c.text);
    EXPECT_EQ(tool.Fields()[static_cast<std::size_t>(c.field)], c.shown)
        << c.field << " " << c.text;
  }
  ui->answers.push_back(kv::Answer::Yes);
  ASSERT_TRUE(tool.Apply());
  EXPECT_EQ(doc.ReadFloat("MON_0", "RG", 0), 1.8);
  // The section had no WY or FB to begin with, so these values come from the tool and show that
  // the refused 0 and -5 were not written.
  EXPECT_EQ(doc.ReadFloat("MON_0", "WY", 0), 1.0);
  EXPECT_EQ(doc.ReadFloat("MON_0", "FB", 0), 80.0);
  EXPECT_EQ(doc.ReadString("MON_0", "DESC", ""), "Current");
  EXPECT_EQ(tool.Monitors().front(), "Current");
  EXPECT_EQ(ColourEngine().preview.Monitor.RedGamma, 1.8);
}

TEST_F(MonitorToolTest, ApplyAskedNoRecordsNothing) {
  MonitorTool tool(Files());
  tool.EditField(3, "1.9");
  ui->answers.push_back(kv::Answer::No);
  EXPECT_FALSE(tool.Apply());
  EXPECT_EQ(saves, 0);
  tool.Cancel();
  EXPECT_EQ(ColourEngine().preview.Monitor.RedGamma, saved_.RedGamma);
}

TEST_F(MonitorToolTest, ChoosingAddingAndTheSliders) {
  MonitorTool tool(Files());
  ASSERT_EQ(tool.Monitors(), (std::vector<std::string>{"Current", "Studio"}));
  // Index 1 is the entry in section MON_3, since the sections between are absent.
  tool.ChooseMonitor(1);
  EXPECT_EQ(tool.Editing().GreenGamma, 2.4);
  EXPECT_EQ(ColourEngine().models.MonitorInUse.Gamma[1], 2.4) << "applied at once";
  EXPECT_EQ(tool.GammaLevel(1), 191);
  tool.ReleaseGammaSlider(1, 128);
  EXPECT_EQ(tool.Editing().GreenGamma, 1.00568);
  EXPECT_EQ(tool.BrightnessPosition(), 51);  // 10 ln 160
  // Two steps from 51 give position 53, and the brightness becomes e^(53/10), about 200.3.
  tool.NudgeBrightness(2);
  EXPECT_NEAR(tool.Editing().FieldBrightness, std::exp(5.3), 1e-9);
  tool.ChoosePalette(1);
  EXPECT_EQ(tool.Fields()[20], "500");

  // Same name as the selected entry: its own section; a new name: MON_1.
  ui->inputs.push_back("Studio");
  tool.AddCurrentToList();
  EXPECT_EQ(doc.ReadFloat("MON_3", "GG", 0), 1.00568);
  // The name is cut to twenty characters before it is stored. As it differs from the selected
  // entry's name, it goes to the first unused section instead of over MON_3.
  ui->inputs.push_back("A name longer than twenty characters");
  tool.AddCurrentToList();
  EXPECT_EQ(doc.ReadString("MON_1", "DESC", ""), "A name longer than t");
  EXPECT_EQ(tool.Monitors().size(), 3u);
  // The new entry becomes the selected one; it is looked up through the selection so that the test
  // needs no fixed place in the list.
  EXPECT_EQ(tool.Monitors()[static_cast<std::size_t>(tool.SelectedMonitor())],
            "A name longer than t");

  tool.EditList();
  ASSERT_FALSE(launched.empty());
  EXPECT_EQ(launched.back(), "/Opt/Kelvastor/Monitors.ini");
}

}  // namespace
