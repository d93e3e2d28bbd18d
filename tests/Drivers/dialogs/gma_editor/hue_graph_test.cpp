#include "Drivers/dialogs/gma_editor/hue_graph.h"

#include <gtest/gtest.h>

#include <numbers>

#include "Drivers/Gamut/colour/gma/gma_hue_value.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"

namespace kv::dialogs::gma_editor {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// Defaults with entry 1 ("Red", 27.1 degrees) lifted to 0.4 on TARGET, so
// its point sits at (27, 45).
TGmaRecord Record() {
  TGmaRecord r{};
  gamut::GmaSetDefaults(r);
  r.Hues[1].HueValues[2] = 0.4;
  return r;
}

TEST(HueGraphHit, FindsThePointWithinSixPixelsEachWay) {
  const TGmaRecord r = Record();
  struct Case {
    int x, y;
    std::optional<int> entry;
  } cases[] = {
      {27, 45, 1},             // on the point
      {33, 51, 1},             // six pixels off both ways
      {21, 39, 1},             //   and the other way
      {34, 45, std::nullopt},  // seven to the right
      {27, 52, std::nullopt},  // seven below
      {27, 75, std::nullopt},  // the zero line under a lifted point
      {7, 75, 0},              // Maroon at 6.97 degrees on the zero line
      {337, 70, 11},           // Magenta
      {200, 10, std::nullopt},
  };
  for (const auto &c : cases) EXPECT_EQ(HueGraphHit(r, 2, c.x, c.y), c.entry) << c.x << "," << c.y;
  // Another parameter: Red's point lies on the zero line there.
  EXPECT_EQ(HueGraphHit(r, 0, 27, 75), std::optional<int>(1));
  EXPECT_EQ(HueGraphHit(r, 7, 27, 45), std::nullopt) << "no parameter 7";
}

TEST(HueGraphHit, TheNearerOfTwoPoints) {
  TGmaRecord r = Record();
  // Lime (136.7) and Green (147.19) are ten degrees apart.
  EXPECT_EQ(HueGraphHit(r, 0, 141, 75), std::optional<int>(4));
  EXPECT_EQ(HueGraphHit(r, 0, 143, 75), std::optional<int>(5));
}

TEST(DragHueEntry, TakesTheGraphValueAndHoldsItToTheGraph) {
  struct Case {
    int y;
    double value;
  } cases[] = {{75, 0.0}, {0, 1.0}, {150, -1.0}, {-40, 1.0}, {400, -1.0}, {30, 0.6}, {105, -0.4}};
  for (const auto &c : cases) {
    TGmaRecord r = Record();
    DragHueEntry(r, 2, 5, c.y, false);
    EXPECT_NEAR(r.Hues[5].HueValues[2], c.value, 1e-12) << c.y;
    EXPECT_DOUBLE_EQ(r.Hues[1].HueValues[2], 0.4) << "the others keep theirs";
    EXPECT_DOUBLE_EQ(r.Hues[5].HueValues[1], 0.0) << "other parameters keep theirs";
  }
}

TEST(DragHueEntry, WithCtrlEveryEntryTakesTheValue) {
  TGmaRecord r = Record();
  DragHueEntry(r, 3, 0, 15, true);
  for (const auto &h : r.Hues) {
    EXPECT_NEAR(h.HueValues[3], 0.8, 1e-12);
    EXPECT_DOUBLE_EQ(h.HueValues[2], &h == &r.Hues[1] ? 0.4 : 0.0);
  }
}

TEST(StepHueEntry, StepsByAHundredthUpToTheLimits) {
  struct Case {
    double before;
    int direction;
    double after;
    bool stepped;
  } cases[] = {
      {0.0, 1, 0.01, true},  {0.0, -1, -0.01, true},  {0.995, 1, 1.0, true},
      {1.0, 1, 1.0, false},  {-1.0, -1, -1.0, false}, {-0.995, -1, -1.0, true},
      {1.0, -1, 0.99, true}, {-1.0, 1, -0.99, true},
  };
  for (const auto &c : cases) {
    TGmaRecord r = Record();
    r.Hues[4].HueValues[6] = c.before;
    EXPECT_EQ(StepHueEntry(r, 6, 4, c.direction), c.stepped) << c.before << " " << c.direction;
    EXPECT_NEAR(r.Hues[4].HueValues[6], c.after, 1e-12) << c.before << " " << c.direction;
  }
}

TEST(DrawHueGraph, PointsCurveAndMarksWhereTheValuesAre) {
  TGmaRecord r = Record();
  const ui::Picture p = DrawHueGraph(r, 2, HueGraphMarks{200, 100, nullptr});
  ASSERT_EQ(p.width, 360);
  ASSERT_EQ(p.height, 150);
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 3;
    return std::array<int, 3>{p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
  };
  EXPECT_EQ(at(31, 45), (std::array<int, 3>{0, 0, 0})) << "the circle about Red's point";
  EXPECT_EQ(at(200, 20), (std::array<int, 3>{0, 0, 0})) << "the viewed hue's dotted line";
  // The hover mark at the interpolated value, red.
  const int y = HueGraphY(gamut::GmaHueValue(r, 2, 100 * kDeg));
  EXPECT_EQ(at(100, y), (std::array<int, 3>{255, 0, 0}));
  // Yellow's line at 102.64 degrees in its own colour, away from the curve.
  EXPECT_EQ(at(103, 140), (std::array<int, 3>{255, 255, 0}));
}

TEST(DrawHueGraph, ChromaCurvesOfPrinterAndDisplay) {
  const TGmaRecord r = Record();
  ChromaCurves curves{std::vector<double>(360, 40.0), std::vector<double>(360, 180.0)};
  const ui::Picture p = DrawHueGraph(r, 0, HueGraphMarks{0, std::nullopt, &curves});
  const auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 3;
    return std::array<int, 3>{p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
  };
  // Chroma 200 at the top edge: 40 on row 119, 180 on row 15.
  EXPECT_EQ(at(300, 119), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(at(300, 15), (std::array<int, 3>{0, 0, 255}));
  const ui::Picture without = DrawHueGraph(r, 0, HueGraphMarks{0, std::nullopt, nullptr});
  const std::size_t i = (static_cast<std::size_t>(15) * 360 + 300) * 3;
  EXPECT_EQ(without.rgb[i], 255) << "white without the curves";
}

}  // namespace
}  // namespace kv::dialogs::gma_editor
