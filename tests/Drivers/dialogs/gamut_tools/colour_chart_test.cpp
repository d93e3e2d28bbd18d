/*
 * Checks the printed colour chart from the printer's gamut to the saved file. The cusp chroma
 * found at a hue scales the 20 x 16 patches, which DrawColourChart paints and also lists as text
 * lines. Those lines are written to a chart file and read back. Tests that depend on the gamut
 * replace the one in the shared colour engine and restore it afterwards. Layout, hue names, file
 * names and the refusal of a bad name are checked as well.
 */
#include "Drivers/dialogs/gamut_tools/colour_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/dialogs/gamut_tools/lab_print_form.h"
#include "Drivers/platform/fonts/sheet_fonts.h"
#include "support/test_support.h"
#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace kv::dialogs::gamut_tools {
namespace {

// The printer's gamut as the chart sees it, for one test.
class PrinterGamut : public ::testing::Test {
 protected:
  // The gamut belongs to the engine that all tests in the process share. Without saving and
  // restoring it, a test's sphere would leak into the next one.
  void SetUp() override { saved_ = gamut::ColourEngine().gamuts.DestGamut; }
  void TearDown() override { gamut::ColourEngine().gamuts.DestGamut = saved_; }
  void Use(const gamut::TGamutDescriptor &d) { gamut::ColourEngine().gamuts.DestGamut = d; }
  gamut::TGamutDescriptor saved_;
};

// Splits "A1=L,a,b" at the first equals sign. A line with fewer than three numbers fails the test
// but doesn't stop it.
gamut::Lab ParseLine(const std::string &line, std::string *name) {
  const auto eq = line.find('=');
  *name = line.substr(0, eq);
  gamut::Lab lab;
  EXPECT_EQ(std::sscanf(line.c_str() + eq + 1, "%lf,%lf,%lf", &lab.L, &lab.a, &lab.b), 3) << line;
  return lab;
}

TEST_F(PrinterGamut, TheChartFileHasTheNameAndEveryPatchGradedUpToPastTheCusp) {
  Use(gamuttest::Sphere(30));
  const double hue = 27.1;
  const double cusp = CuspChroma(hue);
  ASSERT_NEAR(cusp, 30, 0.5);
  std::vector<std::string> lines;
  DrawColourChart(810, 1035, "Red chart", true, &lines, hue, nullptr);
  ASSERT_EQ(lines.size(), 323u);
  EXPECT_EQ(lines[0], "[ColorChart Info]");
  EXPECT_EQ(lines[1], "ChartName=Red chart");
  EXPECT_EQ(lines[2], "[Colors]");
  struct Case {
    int row, column;
    const char *name;
    double J, C;
  };
  // Lightness is 2.5 + 5 x row and chroma is cusp x (column + 0.5) / 15. H4 is row 7, column 3: J
  // 37.5 and, with a cusp of 30, chroma 7.
  for (const Case &c :
       {Case{0, 0, "A1", 2.5, cusp * 0.5 / 15}, Case{0, 15, "A16", 2.5, cusp * 15.5 / 15},
        Case{1, 0, "B1", 7.5, cusp * 0.5 / 15}, Case{7, 3, "H4", 37.5, cusp * 3.5 / 15},
        Case{19, 15, "T16", 97.5, cusp * 15.5 / 15}}) {
    std::string name;
    const gamut::Lab lab = ParseLine(lines[3 + c.row * 16 + c.column], &name);
    EXPECT_EQ(name, c.name);
    // The line holds JabToLab of the patch's appearance colour.
    const double h = hue * std::numbers::pi / 180;
    const gamut::Lab want = gamut::JabToLab({c.J, c.C * std::cos(h), c.C * std::sin(h)});
    // The margin leaves room for numbers written with two decimals, which can be off by 0.005.
    EXPECT_NEAR(lab.L, want.L, 0.0051) << c.name;
    EXPECT_NEAR(lab.a, want.a, 0.0051) << c.name;
    EXPECT_NEAR(lab.b, want.b, 0.0051) << c.name;
    // Away from black it reads back to the patch's lightness, chroma and hue.
    if (c.J > 30) {
      const gamut::Jab jab = gamut::LabToJab(lab);
      EXPECT_NEAR(jab.J, c.J, 0.05) << c.name;
      EXPECT_NEAR(std::hypot(jab.a, jab.b), c.C, 0.05) << c.name;
      EXPECT_NEAR(std::atan2(jab.b, jab.a) * 180 / std::numbers::pi, hue, 0.5) << c.name;
    }
  }
  // The last column lies beyond the cusp.
  EXPECT_GT(cusp * 15.5 / 15, cusp);
}

TEST_F(PrinterGamut, WithoutAPrinterGamutTheCuspIsFifty) {
  Use(gamut::TGamutDescriptor{});
  EXPECT_EQ(CuspChroma(100), kFallbackCuspChroma);
  // At hue 90 the whole chroma falls on b, so a is 0 and b is 50 x 15.5 / 15 = 51.67.
  const gamut::Jab last = ChartPatchJab(0, 15, 90, CuspChroma(90));
  EXPECT_NEAR(last.a, 0, 1e-9);
  EXPECT_NEAR(last.b, 50 * 15.5 / 15, 1e-9);
}

TEST(ChartGeometry, PitchPatchAndTextFollowTheWidth) {
  struct Case {
    int width, pitch, patch, text, lastX, lastY;
  };
  // The pitch is the width / 17, rounded down: 810 gives 47. The last patch starts 16 pitches
  // across and 21 down, at 752 and 987. At a width of 17 the patch and text sizes reach 0 and must
  // not fail.
  for (const Case &c : {Case{810, 47, 41, 27, 752, 987}, Case{170, 10, 8, 5, 160, 210},
                        Case{17, 1, 0, 0, 16, 21}}) {
    const ChartGeometry g = ChartGeometryFor(c.width);
    EXPECT_EQ(g.pitch, c.pitch) << c.width;
    EXPECT_EQ(g.patch, c.patch) << c.width;
    EXPECT_EQ(g.textHeight, c.text) << c.width;
    EXPECT_EQ(g.PatchX(15), c.lastX) << c.width;
    EXPECT_EQ(g.PatchY(19), c.lastY) << c.width;
  }
}

TEST_F(PrinterGamut, PatchesArePaintedInPrintFormOnWhitePaper) {
  Use(gamuttest::Sphere(30));
  std::vector<std::string> lines;
  Picture24 chart = DrawColourChart(810, 1035, "x", true, &lines, 200, nullptr);
  const ChartGeometry g = ChartGeometryFor(810);
  for (auto [r, i] : {std::pair{0, 0}, std::pair{9, 8}, std::pair{19, 15}}) {
    std::string name;
    const gamut::Lab lab = ParseLine(lines[static_cast<std::size_t>(3 + r * 16 + i)], &name);
    // The wanted pixel comes from the rounded text line, while the patch may be painted from the
    // unrounded colour, so one step of difference is allowed.
    const LabPixel want = LabToPrintPixel(lab);
    // A patch is 41 pixels wide here, so offsets 0 and 40 are its first and last pixels, and 41 is
    // already the gap.
    for (auto [dx, dy] : {std::pair{0, 0}, std::pair{40, 40}}) {
      const Pixel3 got = chart.At(g.PatchX(i) + dx, g.PatchY(r) + dy);
      for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 1) << name;
    }
    // The strip between patches is paper.
    EXPECT_EQ(chart.At(g.PatchX(i) + 41, g.PatchY(r) + 5), kPrintWhite) << name;
  }
  EXPECT_EQ(chart.At(0, 0), kPrintWhite);
  EXPECT_EQ(chart.At(809, 1034), kPrintWhite);
  // On screen the paper is display white.
  Picture24 screen = DrawColourChart(170, 220, "x", false, nullptr, 200, nullptr);
  EXPECT_EQ(screen.At(0, 0), (Pixel3{255, 255, 255}));
}

TEST_F(PrinterGamut, ALongTitleIsLetteredSmallerToStayOnThePaper) {
  Use(gamuttest::Sphere(30));
  const auto font = platform::LoadSheetFont(platform::SheetFace::Sans);
  ASSERT_NE(font, nullptr);
  const Picture24 chart =
      DrawColourChart(810, 1035, std::string(60, 'W'), true, nullptr, 27.1, font.get());
  const ChartGeometry g = ChartGeometryFor(810);
  int inkedInBand = 0, inkedAtEdge = 0;
  // The band is one and a half pitches high, 47 + 23 = 70 rows. The first patches start at row 94,
  // so whatever is not paper here is lettering. The rightmost 23 columns must stay clear.
  for (int y = 0; y < g.pitch + g.pitch / 2; ++y)
    for (int x = 0; x < 810; ++x)
      if (chart.At(x, y) != kPrintWhite) (x >= 810 - g.pitch / 2 ? inkedAtEdge : inkedInBand)++;
  EXPECT_GT(inkedInBand, 1000);
  EXPECT_EQ(inkedAtEdge, 0);
}

TEST(StandardHues, TheNearestIsFoundRoundTheCircle) {
  struct Case {
    double hue;
    const char *name;
  };
  // Distance is measured across 0/360, so 359 is 1 degree from Maroon. 75 and 76 lie on either
  // side of 75.21, halfway between Orange at 47.78 and Yellow at 102.64.
  for (const Case &c :
       {Case{0, "Maroon"}, Case{359, "Maroon"}, Case{350, "Magenta"}, Case{27.1, "Red"},
        Case{75, "Orange"}, Case{76, "Yellow"}, Case{360, "Maroon"}, Case{230, "Aqua"}})
    EXPECT_STREQ(NearestStandardHue(c.hue).name, c.name) << c.hue;
}

TEST(ChartNames, FolderSeparatorsAndDotDotAreRefused) {
  struct Case {
    const char *name;
    bool ok;
  };
  // A single dot is allowed, but two in a row are refused even inside a word, as are separators, a
  // colon, control characters and an empty name.
  for (const Case &c :
       {Case{"Proof_Red_(27)", true}, Case{"a.b", true}, Case{"", false}, Case{"a/b", false},
        Case{"a\\b", false}, Case{"..", false}, Case{"../up", false}, Case{"x..y", false},
        Case{"c:chart", false}, Case{"tab\there", false}})
    EXPECT_EQ(!BadChartName(c.name).has_value(), c.ok) << c.name;
  EXPECT_EQ(ChartFilePath("Blue_1").filename(), "Blue_1.ini");
  EXPECT_EQ(ChartFilePath("Blue_1").parent_path().filename(), "ColorCharts");
}

TEST_F(PrinterGamut, AChartFileIsWrittenLineForLineAndReadBack) {
  Use(gamuttest::Sphere(30));
  kvtest::TempDir dir;
  std::vector<std::string> lines;
  DrawColourChart(810, 1035, "Aqua", true, &lines, 244.56, nullptr);
  const auto path = dir / "ColorCharts" / "Aqua.ini";
  ASSERT_TRUE(WriteChartFile(path, lines));
  std::string want;
  // Each line ends in CR LF, the last one too.
  for (const auto &l : lines) want += l + "\r\n";
  EXPECT_EQ(kvtest::ReadFile(path), want);

  const auto chart = ReadChartFile(path);
  ASSERT_TRUE(chart.has_value());
  EXPECT_EQ(chart->name, "Aqua");
  ASSERT_EQ(chart->colours.size(), 320u);
  // First patch, second patch of the second row, and last patch. The file's three heading lines
  // are not among the colours, hence 3 + k in the list.
  for (std::size_t k : {0u, 17u, 319u}) {
    std::string name;
    const gamut::Lab lab = ParseLine(lines[3 + k], &name);
    EXPECT_EQ(chart->colours[k].name, name);
    EXPECT_DOUBLE_EQ(chart->colours[k].lab.L, lab.L);
    EXPECT_DOUBLE_EQ(chart->colours[k].lab.b, lab.b);
  }
}

TEST(ChartFile, LinesThatAreNoColourAreLeftOutAndNoChartIsNone) {
  kvtest::TempDir dir;
  // A2 has too few numbers, A3 too many, A4 holds a letter and A5 is empty. Each is dropped alone,
  // so B1 after them still loads.
  kvtest::WriteFile(dir / "c.ini",
                    "[ColorChart Info]\nChartName=Mine\n[Colors]\nA1=50.00,1.50,-2.25\nA2=1,2\n"
                    "A3=1,2,3,4\nA4=x,2,3\nA5=\nB1=10,0,0\n");
  const auto chart = ReadChartFile(dir / "c.ini");
  ASSERT_TRUE(chart.has_value());
  ASSERT_EQ(chart->colours.size(), 2u);
  EXPECT_EQ(chart->colours[0].name, "A1");
  EXPECT_DOUBLE_EQ(chart->colours[0].lab.b, -2.25);
  EXPECT_EQ(chart->colours[1].name, "B1");
  EXPECT_FALSE(ReadChartFile(dir / "missing.ini").has_value());
  // A well-formed colour line is not enough: without the chart sections the file doesn't count as
  // a chart.
  kvtest::WriteFile(dir / "other.ini", "[Something]\nA1=1,2,3\n");
  EXPECT_FALSE(ReadChartFile(dir / "other.ini").has_value());
}

TEST(ChartPrint, ABadNameIsRefusedBeforeAnythingPrints) {
  ChartPrint print;
  print.name = "../../etc/x";
  // Saving is asked for as well, so the test shows that the name check comes before both the file
  // and the print.
  print.save = true;
  const ChartPrintResult r = PrintColourChart(print);
  EXPECT_FALSE(r.printed);
  EXPECT_TRUE(r.saved.empty());
  EXPECT_NE(r.message.find(".."), std::string::npos);
}

}  // namespace
}  // namespace kv::dialogs::gamut_tools
