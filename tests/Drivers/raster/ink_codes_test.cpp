#include "Drivers/raster/ink_codes.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace {

using kv::raster::InkCodeToInks;
using kv::raster::InkSlots;

enum { C, M, Y, K, O, G, R, B };

// Black generation off, no ink limit, no curves or neutral tables loaded:
// the slots then show exactly where each amount went.
class InkCodes : public ::testing::Test {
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
  static InkSlots Amounts(const InkSlots &device) {
    InkSlots a;
    for (int i = 0; i < 8; ++i) a[i] = 255 - device[i];
    return a;
  }
  TBlackGenSettings saved_{};
  decltype(kv::gamut::BlackGenState::CurveTables) savedCurves_;
  decltype(kv::gamut::BlackGenState::BlackGenTables) savedTables_;
};

TEST_F(InkCodes, CombinationTableListsThreeInkBytes) {
  const auto &t = kv::raster::InkCombinations();
  EXPECT_EQ(t[0], 7);
  EXPECT_EQ(t[1], 11);
  EXPECT_EQ(t[10], 35);
  EXPECT_EQ(t[50], 193);  // black, red, blue: the forced red and blue ribbons
  EXPECT_EQ(t[55], 224);
  for (int i = 56; i < 64; ++i) EXPECT_EQ(t[i], 0);
  for (int i = 1; i < 56; ++i) EXPECT_LT(t[i - 1], t[i]);
}

TEST_F(InkCodes, SelectedInksReceiveTheAmountsInBitOrder) {
  struct Case {
    int code, a0, a1, a2;
    InkSlots amounts;
  } cases[] = {
      {2, 200, 0, 0, {200, 0, 0, 0, 0, 0, 0, 0}},       // cyan only
      {6, 10, 20, 30, {10, 20, 0, 0, 0, 0, 0, 0}},      // cyan, magenta
      {64 + 55, 1, 2, 3, {0, 0, 0, 0, 0, 1, 2, 3}},     // green, red, blue
      {64 + 56, 90, 90, 90, {0, 0, 0, 0, 0, 0, 0, 0}},  // no ink at all
      {64 + 62, 90, 90, 90, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1, 255, 9, 9, {0, 0, 0, 255, 0, 0, 0, 0}},  // black only
      {1, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {0, 30, 40, 50, {30, 40, 50, 0, 0, 0, 0, 0}},  // process amounts
      {63, 1, 2, 3, {2, 0, 0, 1, 0, 3, 0, 0}},       // K C M Y O G: the last bit takes a2
  };
  for (const auto &c : cases)
    EXPECT_EQ(Amounts(InkCodeToInks(c.a0, c.a1, c.a2, c.code)), c.amounts) << "code " << c.code;
}

TEST_F(InkCodes, IndexSixtyThreeFailsTheConsistencyCheck) {
  for (int code : {64 + 63, 255}) {
    try {
      InkCodeToInks(1, 2, 3, code);
      ADD_FAILURE() << code;
    } catch (const std::runtime_error &e) {
      EXPECT_STREQ(e.what(), "z=63, Spot Color?");
    }
  }
}

}  // namespace
