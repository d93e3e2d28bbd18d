// CMYK pixels as ink-code pixels, decoded again by the driver's own reading
// of ink codes with black generation, ink limit and curves out of the way.
#include "tools/kvhost/cmyk_inks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/raster/ink_codes.h"

namespace kvhost {
namespace {

enum { C, M, Y, K };

class CmykInks : public ::testing::Test {
 protected:
  void SetUp() override {
    auto &bg = kv::gamut::ColourEngine().blackGen;
    saved_ = bg.CurrentBlackGen;
    savedCurves_ = bg.CurveTables;
    savedTables_ = bg.BlackGenTables;
    bg.CurrentBlackGen = {1.0, 0.5, 1.0, 0.0, 2040, 1};
    bg.CurveTables.reset();
    bg.BlackGenTables.reset();
  }
  void TearDown() override {
    auto &bg = kv::gamut::ColourEngine().blackGen;
    bg.CurrentBlackGen = saved_;
    bg.CurveTables = savedCurves_;
    bg.BlackGenTables = savedTables_;
  }
  // The amounts the driver reads from the pixel (255 - device value).
  static std::array<int, 4> Decoded(const InkCodePixel &p) {
    const auto slots = kv::raster::InkCodeToInks(p.a0, p.a1, p.a2, p.code);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(slots[i], 255) << "an ink beyond CMYK";
    return {255 - slots[0], 255 - slots[1], 255 - slots[2], 255 - slots[3]};
  }
  TBlackGenSettings saved_{};
  decltype(kv::gamut::BlackGenState::CurveTables) savedCurves_;
  decltype(kv::gamut::BlackGenState::BlackGenTables) savedTables_;
};

TEST_F(CmykInks, EveryInkReachesItsChannelWithTheGreyMovedToBlack) {
  struct Case {
    int c, m, y, k;
    std::array<int, 4> cmyk;  // as the driver reads them
  } cases[] = {
      {0, 0, 0, 0, {0, 0, 0, 0}},              // paper
      {200, 0, 0, 0, {200, 0, 0, 0}},          // cyan alone
      {0, 0, 255, 0, {0, 0, 255, 0}},          // yellow alone
      {0, 0, 0, 255, {0, 0, 0, 255}},          // black alone
      {10, 20, 0, 90, {10, 20, 0, 90}},        // three inks: exact
      {100, 150, 200, 50, {0, 50, 100, 150}},  // grey 100 moves into black
      {120, 30, 60, 0, {90, 0, 30, 30}},       // magenta is the grey
      {255, 255, 255, 255, {0, 0, 0, 255}},    // black is full already
      {80, 80, 80, 0, {0, 0, 0, 80}},          // a neutral
  };
  for (const Case &c : cases) {
    const InkCodePixel p = CmykToInkCode(c.c, c.m, c.y, c.k);
    EXPECT_NE(p.code, 0) << "code 0 would lose black";
    EXPECT_NE(p.code, 1) << "code 1 skips black generation";
    EXPECT_EQ(Decoded(p), c.cmyk) << c.c << "," << c.m << "," << c.y << "," << c.k;
  }
}

TEST_F(CmykInks, TheGreyMovesWithoutJumpsAcrossTheWholeCube) {
  // Whatever colour is the smallest, the driver sees c - g, m - g, y - g
  // and k + g (black at most full).
  for (int c = 0; c < 256; c += 17)
    for (int m = 0; m < 256; m += 17)
      for (int y = 0; y < 256; y += 17)
        for (int k = 0; k < 256; k += 51) {
          const int g = std::min({c, m, y});
          const std::array<int, 4> want{c - g, m - g, y - g, std::min(255, k + g)};
          ASSERT_EQ(Decoded(CmykToInkCode(c, m, y, k)), want)
              << c << "," << m << "," << y << "," << k;
        }
}

}  // namespace
}  // namespace kvhost
