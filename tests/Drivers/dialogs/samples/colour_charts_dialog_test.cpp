/*
 * Checks the colour charts dialog without a window: choosing a hue, drawing the strip and the
 * preview, and printing and saving a chart. Print asks for a name, then whether to print and
 * whether to save, and asks once more before it replaces a file; scripted answers are queued in
 * that order. The print handler, the host folder and the current profile's name are global state,
 * which the printing fixture sets and puts back. LastPrint tells what came of the latest attempt.
 */
#include "Drivers/dialogs/samples/colour_charts_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/dialogs/gamut_tools/colour_chart.h"
#include "Drivers/dialogs/gamut_tools/lab_print_form.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv::dialogs {
namespace {

using gamut_tools::kChartExists;
using gamut_tools::kUnableToSave;

// A press at x gives x * 360 / width, cut to whole degrees and held within 0 to 360: 27 on a strip
// of 720 is 13.5 and gives 13. A typed hue keeps its decimals. Nearness goes round the circle, so
// 360 selects Maroon just as 0 does.
TEST(ColourCharts, TheStripAndTheEditSetTheHueAndSelectTheNearestStandardHue) {
  struct Case {
    const char *what;
    int x, width;       // a press on the strip, or width 0
    const char *typed;  // else text in the edit
    double hue;
    const char *standard;
  };
  const Case cases[] = {
      {"left end", 0, 360, nullptr, 0, "Maroon"},
      {"whole degrees", 27, 720, nullptr, 13, "Maroon"},
      {"past the middle of two", 18, 360, nullptr, 18, "Red"},
      {"round the circle", 350, 360, nullptr, 350, "Magenta"},
      {"dragged past the right end", 500, 360, nullptr, 360, "Maroon"},
      {"dragged past the left end", -40, 360, nullptr, 0, "Maroon"},
      {"a standard hue typed", 0, 0, "102.64", 102.64, "Yellow"},
      {"beyond 360", 0, 0, "400", 360, "Maroon"},
      {"between Cyan and Aqua", 0, 0, "221", 221, "Cyan"},
  };
  for (const Case &c : cases) {
    // A new dialog for each case, starting at a hue that no case expects, so a press or an entry
    // that was ignored would show.
    ColourChartsDialog d(200);
    if (c.width > 0)
      d.PressHueStrip(c.x, c.width);
    else
      d.EnterHue(c.typed);
    EXPECT_DOUBLE_EQ(d.Hue(), c.hue) << c.what;
    EXPECT_EQ(d.StandardHues()[static_cast<std::size_t>(d.SelectedStandardHue())], c.standard)
        << c.what;
  }
  ColourChartsDialog d(200);
  // Text that is not a number leaves the hue as it was.
  d.EnterHue("not a hue");
  EXPECT_EQ(d.Hue(), 200);
  d.ChooseStandardHue(2);
  EXPECT_EQ(d.HueText(), "47.78");
  EXPECT_EQ(d.SelectedStandardHue(), 2);
  // The chart's name rounds the hue, 47.78 to 48, while the edit shows it in full.
  EXPECT_EQ(d.ChartName(), "Orange (48)");
  char cusp[32];
  std::snprintf(cusp, sizeof cusp, "%.0f", gamut_tools::CuspChroma(47.78));
  EXPECT_EQ(d.Status(), std::string("Orange (48)  Cusp C*=") + cusp);
}

// The preview's bands of patches, found from its pixels: rows mostly
// covered by non-white pixels across the chart's drawn width (lettering
// covers far less of a row).
std::vector<std::pair<int, int>> PatchBands(const ui::Picture &p) {
  auto white = [&](int x, int y) {
    const std::uint8_t *px = p.rgb.data() + (static_cast<std::size_t>(y) * p.width + x) * 3;
    return px[0] == 255 && px[1] == 255 && px[2] == 255;
  };
  // Starts with the edges crossed. A picture that is white throughout leaves them so, and the test
  // right >= left below then yields no bands.
  int left = p.width, right = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (!white(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  std::vector<std::pair<int, int>> bands;  // first row, rows
  bool inBand = false;
  for (int y = 0; y < p.height; ++y) {
    int coloured = 0;
    for (int x = 0; x < p.width; ++x)
      if (!white(x, y)) ++coloured;
    // More than half of the drawn width has to be coloured: with 300 columns drawn, 151 pixels
    // make a patch row and 150 do not.
    const bool patches = right >= left && coloured * 2 > right - left + 1;
    // A band opens with a height of 0, as the next line counts this first row too.
    if (patches && !inBand) bands.push_back({y, 0});
    if (patches) ++bands.back().second;
    inBand = patches;
  }
  return bands;
}

TEST(ColourCharts, ThePreviewHoldsEveryRowWholeAtAnySize) {
  struct Case {
    const char *what;
    int width, height;
  };
  const Case cases[] = {
      {"a preview a little short for its width", 374, 478},
      {"a preview just tall enough", 374, 484},
      {"the printed chart's size", gamut_tools::kPrintedChartWidth,
       gamut_tools::kPrintedChartHeight},
      {"a tall narrow preview", 300, 700},
      {"a wide low preview", 600, 300},
  };
  ColourChartsDialog d(27.1);
  for (const Case &c : cases) {
    const ui::Picture p = d.Preview(c.width, c.height);
    ASSERT_EQ(p.width, c.width) << c.what;
    ASSERT_EQ(p.height, c.height) << c.what;
    ASSERT_EQ(p.rgb.size(), static_cast<std::size_t>(c.width) * c.height * 3) << c.what;
    const auto bands = PatchBands(p);
    // Two rows run together or one lost off the edge would change the number of bands, and a row
    // cut short would differ in height from the first.
    ASSERT_EQ(bands.size(), static_cast<std::size_t>(gamut_tools::kChartRows)) << c.what;
    for (const auto &band : bands)
      EXPECT_EQ(band.second, bands.front().second) << c.what << " at " << band.first;
    EXPECT_GT(bands.front().second, 1) << c.what;
    // The last row ends inside the picture, not at its edge.
    EXPECT_LT(bands.back().first + bands.back().second, c.height) << c.what;
  }
}

TEST(ColourCharts, TheStripMarksTheHueInInvertedColours) {
  ColourChartsDialog a(90), b(270);
  // At a width of 360 one pixel is one degree, so the marks stand at x = 90 and x = 270. Each
  // picture thus shows the plain strip where the other has its mark, and inverted means 255 minus
  // that plain value.
  const ui::Picture pa = a.HueStrip(360, 40), pb = b.HueStrip(360, 40);
  ASSERT_EQ(pa.width, 360);
  auto at = [](const ui::Picture &p, int x, int y, int c) {
    return p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3 + c];
  };
  for (int c = 0; c < 3; ++c) {
    // The line above the circle, and the circle's edge.
    EXPECT_EQ(at(pa, 90, 2, c), 255 - at(pb, 90, 2, c)) << c;
    // The circle is centred at half the height, y = 20, with its edge 8 pixels from the hue.
    EXPECT_EQ(at(pa, 90 + 8, 20, c), 255 - at(pb, 90 + 8, 20, c)) << c;
    // Inside the circle the strip shows through; elsewhere both agree.
    EXPECT_EQ(at(pa, 90, 20, c), at(pb, 90, 20, c)) << c;
    // x = 150 lies clear of both marks.
    EXPECT_EQ(at(pa, 150, 2, c), at(pb, 150, 2, c)) << c;
  }
  // Every column shows its own hue: red on the left, not the same colour.
  EXPECT_NE(at(pa, 10, 2, 0), at(pa, 200, 2, 0));
}

class ChartPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host folder is given with its closing slash. Pointing it at the temporary folder keeps
    // the saved charts out of the real one.
    SetHostFolder(dir_.path().string() + "/");
    saved_ = GetShortString(Driver().Settings.ProfileName);
    SetShortString(Driver().Settings.ProfileName, "TX40_Gloss.icc");
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to be taken away before the fixture is
    // destroyed, or a later print would call into a dead object.
    Driver().PrintRequest = nullptr;
    SetShortString(Driver().Settings.ProfileName, saved_);
    SetHostFolder("");
  }
  // Installs a print handler that notes what it is given and answers ok. A test that leaves it out
  // runs with no handler at all.
  void Handle(bool ok) {
    Driver().PrintRequest = [this, ok](std::int32_t kind, const KvBitmap *b, std::int32_t x,
                                       std::int32_t y) {
      calls.push_back({kind, b->width, b->height, x, y});
      return ok;
    };
  }
  struct Call {
    std::int32_t kind, width, height, xres, yres;
    // The vector comparisons in the tests need this operator.
    bool operator==(const Call &) const = default;
  };
  std::vector<Call> calls;
  kvtest::TempDir dir_;
  std::string saved_;
  kvtest::ScopedScriptedUi ui;
};

TEST_F(ChartPrinting, TheProposedNameIsAskedForAndTheChartPrintsAndIsKept) {
  Handle(true);
  ColourChartsDialog d(27.1);
  // The profile's name without its extension, then the chart's name with the space turned into an
  // underscore: 27.1 gives "Red (27)" and so "Red_(27)".
  EXPECT_EQ(d.ProposedName(), "TX40_Gloss_Red_(27)");
  ui->inputs.push_back("Gloss red");
  // The first answer is for printing and the second for saving.
  ui->answers = {Answer::Yes, Answer::Yes};
  d.Print();
  // 810 by 1035 pixels at 100 to the inch, so 8.1 by 10.35 inches on paper.
  EXPECT_EQ(calls, (std::vector<Call>{{kPrintRequestPicture, 810, 1035, 100, 100}}));
  ASSERT_EQ(ui->questions.size(), 2u);
  EXPECT_EQ(ui->questions[0], kPrintChartQuestion);
  EXPECT_EQ(ui->questions[1], kSaveChartQuestion);
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_TRUE(d.LastPrint().printed);
  const auto file = gamut_tools::ReadChartFile(dir_ / "Profiles/ColorCharts/Gloss red.ini");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->name, "Gloss red");
  EXPECT_EQ(file->colours.size(), 320u);
}

TEST_F(ChartPrinting, NamesThatReachOutsideTheFolderAreRefused) {
  Handle(true);
  for (const char *name : {"../escape", "a/b", "sub\\name", "..", "x:y"}) {
    ui->messages.clear();
    ui->questions.clear();
    ui->inputs.push_back(name);
    // Assigned rather than appended, so that answers left unused by a refused name do not pile up
    // for the next one.
    ui->answers = {Answer::Yes, Answer::Yes};
    ColourChartsDialog d;
    d.Print();
    EXPECT_EQ(ui->messages.size(), 1u) << name;
    EXPECT_TRUE(ui->questions.empty()) << name;
    // The name is judged before the first question, so the two Yes answers are never used and
    // neither the handler nor the disk is reached.
    EXPECT_FALSE(d.LastPrint().asked) << name;
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Profiles"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "escape.ini"));
}

TEST_F(ChartPrinting, AnExistingChartIsReplacedOnlyAfterAsking) {
  const auto path = dir_ / "Profiles/ColorCharts/Mine.ini";
  std::filesystem::create_directories(path.parent_path());
  { std::ofstream(path) << "[ColorChart Info]\nChartName=Old\n"; }
  struct Case {
    Answer replace;
    const char *name;
  };
  // The order matters, as both cases use one file: after the No it still holds "Old", and the Yes
  // then replaces it.
  for (const Case &c : {Case{Answer::No, "Old"}, Case{Answer::Yes, "Mine"}}) {
    ui->questions.clear();
    ui->inputs.push_back("Mine");
    // Printing is declined, saving is agreed to, and the third answer is for the question about
    // the existing file.
    ui->answers = {Answer::No, Answer::Yes, c.replace};
    ColourChartsDialog d;
    d.Print();
    ASSERT_EQ(ui->questions.size(), 3u);
    EXPECT_EQ(ui->questions[2], kChartExists + path.string() + kReplaceChartQuestion);
    EXPECT_EQ(gamut_tools::ReadChartFile(path)->name, c.name);
  }
}

TEST_F(ChartPrinting, FailuresAreReported) {
  // The folder the chart goes in is a file: nothing can be written there.
  std::filesystem::create_directories(dir_ / "Profiles");
  { std::ofstream(dir_ / "Profiles/ColorCharts") << "x"; }
  // The handler refuses the picture. Saving is tried all the same, so two messages follow, in the
  // order of the steps.
  Handle(false);
  ui->inputs.push_back("Blocked");
  ui->answers = {Answer::Yes, Answer::Yes};
  ColourChartsDialog d;
  d.Print();
  ASSERT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(ui->messages[0], kChartNotPrinted);
  EXPECT_EQ(ui->messages[1], kUnableToSave + (dir_ / "Profiles/ColorCharts/Blocked.ini").string());
  EXPECT_FALSE(d.LastPrint().printed);
  EXPECT_FALSE(d.LastPrint().saved);
}

TEST_F(ChartPrinting, WithoutAHandlerTheChartIsOnlyPrepared) {
  ui->inputs.push_back("Quiet");
  ui->answers = {Answer::Yes, Answer::No};
  ColourChartsDialog d;
  d.Print();
  EXPECT_TRUE(ui->messages.empty());
  // With no handler a Yes to printing is not an error: no message appears, but printed stays false
  // and the finished picture is kept in LastPrint.
  EXPECT_FALSE(d.LastPrint().printed);
  EXPECT_EQ(d.LastPrint().chart.width(), 810);
  EXPECT_EQ(d.LastPrint().chart.At(0, 0), gamut_tools::kPrintWhite);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Profiles"));
}

TEST_F(ChartPrinting, ACancelledOrEmptyNameDoesNothing) {
  Handle(true);
  ColourChartsDialog d;
  // No input is queued, which the scripted interface treats as a cancelled prompt.
  d.Print();  // cancelled
  ui->inputs.push_back("");
  d.Print();
  EXPECT_TRUE(ui->questions.empty());
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace kv::dialogs
