// Six-ink sheet rows to device planes, and the ink-mixture calculator, with
// the colour engine's curves and black generation set by the test.
#include "Drivers/raster/sheets/six_ink_row.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Drivers/Gamut/colour/blackgen/curves.h"
#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/raster/sheets/ink_mixture.h"

namespace kv::raster {
namespace {

// Straight curves, no black generation tables, no ink limit: amounts pass
// unchanged, so every byte that lands in a plane shows where it came from.
class PlainEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    auto &bg = gamut::ColourEngine().blackGen;
    saved_ = bg.CurrentBlackGen;
    gamut::FreeCurves();
    bg.CurrentBlackGen.MaxInk = 1020;
  }
  void TearDown() override {
    gamut::FreeCurves();
    gamut::ColourEngine().blackGen.CurrentBlackGen = saved_;
  }
  TBlackGenSettings saved_{};
};

TEST_F(PlainEngine, SixInkRowsFillThePlanesOfTheJobsInkCount) {
  // One pixel: black 10, cyan 20, magenta 30 on A; yellow 40, orange 50,
  // green 60 on B.
  const std::uint8_t a[3] = {10, 20, 30}, b[3] = {40, 50, 60};
  struct Case {
    int inks;
    std::vector<int> expected;  // planes 0..7 after the call; 77 = untouched
  };
  for (const Case &c : {
           Case{4, {245, 235, 225, 215, 77, 77, 77, 77}},
           Case{6, {245, 235, 225, 215, 205, 195, 77, 77}},
           Case{8, {245, 235, 225, 215, 205, 195, 255, 255}},  // red and blue empty
           Case{5, {255, 255, 255, 255, 255, 77, 77, 77}},     // no such job: nothing prints
       }) {
    SCOPED_TRACE(std::to_string(c.inks) + " inks");
    std::vector<std::vector<std::uint8_t>> rows(8, std::vector<std::uint8_t>(1, 77));
    std::array<std::uint8_t *, 8> planes{};
    for (std::size_t i = 0; i < 8; ++i) planes[i] = rows[i].data();
    SixInkRowToPlanes(a, b, 1, c.inks, planes);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(rows[i][0], c.expected[i]) << "plane " << i;
  }
}

TEST_F(PlainEngine, SixInkPixelsGoThroughTheInkLimitAndTheCurves) {
  gamut::ColourEngine().blackGen.CurrentBlackGen.MaxInk = 510;  // 200 %
  const auto limited = SixInkPixel(0, 255, 255, 255, 0, 0);
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(255 - limited[static_cast<std::size_t>(c)], 170, 1);
  gamut::ColourEngine().blackGen.CurrentBlackGen.MaxInk = 1020;
  auto &curves = gamut::ColourEngine().blackGen.CurveTables.emplace();
  for (auto &t : curves) t = gamut::GammaTable(1.0);
  curves[gamut::kCurveBlack].fill(0);  // every black value prints full
  EXPECT_EQ(SixInkPixel(0, 0, 0, 0, 0, 0)[0], 0);
  EXPECT_EQ(SixInkPixel(0, 0, 0, 0, 0, 0)[1], 255);
}

TEST_F(PlainEngine, InkMixtureShowsTheEightAmountsOfAPixel) {
  struct Case {
    const char *answer;
    const char *text;
  };
  for (const Case &c : {
           Case{"10 20 30 0 0",
                "10,20,30 [0] \r\rC: 10\rM: 20\rY: 30\rK: 0\r\rO: 0\rG: 0\rR: 0\rB: 0"},
           Case{"10,20,30", "10,20,30 [0] \r\rC: 10\rM: 20\rY: 30\rK: 0\r\rO: 0\rG: 0\rR: 0\rB: 0"},
           // Out-of-range amounts and codes are clamped; code 1 is black only.
           Case{"300 -5 20 1 0",
                "255,0,20 [1] \r\rC: 0\rM: 0\rY: 0\rK: 255\r\rO: 0\rG: 0\rR: 0\rB: 0"},
           // Code 48 (orange and green): value 0 to orange, value 1 to green.
           Case{"7 9 11 48 0", "7,9,11 [48] \r\rC: 0\rM: 0\rY: 0\rK: 0\r\rO: 7\rG: 9\rR: 0\rB: 0"},
       }) {
    auto q = ParseInkMixture(c.answer);
    ASSERT_TRUE(std::holds_alternative<InkMixtureQuery>(q)) << c.answer;
    EXPECT_EQ(CalcInkMixture(std::get<InkMixtureQuery>(q)), c.text) << c.answer;
  }
}

TEST_F(PlainEngine, InkMixtureRefusesWhatCannotPrint) {
  auto empty = ParseInkMixture("  ");
  ASSERT_TRUE(std::holds_alternative<std::string>(empty));
  EXPECT_EQ(std::get<std::string>(empty), "");
  for (const char *bad : {"1 2 3 0 -1", "1 2 3 0 nan", "1 x 3 0 0", "1 2 3 0 inf"}) {
    auto q = ParseInkMixture(bad);
    ASSERT_TRUE(std::holds_alternative<std::string>(q)) << bad;
    EXPECT_FALSE(std::get<std::string>(q).empty()) << bad;
  }
  // 127 and 255 name the combination table's empty last entry.
  for (int code : {127, 255}) {
    const std::string text = CalcInkMixture({1, 2, 3, code, 0});
    EXPECT_NE(text.find("z=63"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace kv::raster
