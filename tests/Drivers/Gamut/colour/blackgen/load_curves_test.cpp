/*
 * Checks how the ink curves and black generation tables get into the engine's global blackGen
 * state and how the curves are applied. LoadCurves fills two table sets from a profile, the
 * fixture's accessors read them back through ColourEngine(), and FreeCurves empties them. Because
 * that state outlives a test, whoever loads or assigns tables has to free them again. The last
 * tests cover the text form of a table by itself, without the engine.
 */
#include "Drivers/Gamut/colour/blackgen/load_curves.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/blackgen/curves.h"
#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "support/test_support.h"

namespace kv::gamut {
namespace {

// Differs from the identity table at every index, since 255 - i never equals a whole i. A list
// that was really read therefore cannot be mistaken for the fallback.
Table256 Reversed() {
  Table256 t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(255 - i);
  return t;
}

class LoadCurvesTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so loaded tables do not reach the next test.
  void TearDown() override { FreeCurves(); }
  // Dereferences without a check: valid only while the sets are loaded.
  const std::array<Table256, kCurveCount> &Curves() { return *ColourEngine().blackGen.CurveTables; }
  const std::array<Table256, kBlackGenTableCount> &BlackGen() {
    return *ColourEngine().blackGen.BlackGenTables;
  }
};

TEST_F(LoadCurvesTest, GammaTwoOverridesTheProfileCurves) {
  LoadCurves(kvtest::BadInput("profile/bad_curves.icc"), 2.0);
  ASSERT_TRUE(ColourEngine().blackGen.CurveTables);
  for (int ink = 0; ink < kCurveCount; ++ink) {
    EXPECT_EQ(Curves()[ink][0], 0);
    // 255 * (128 / 255)^2 = 64.25, stored as 64.
    EXPECT_EQ(Curves()[ink][128], 64);
    EXPECT_EQ(Curves()[ink][255], 255);
    EXPECT_EQ(Curves()[ink][64], 16);  // 16.06
  }
  // The black generation tables are still the profile's.
  EXPECT_EQ(BlackGen()[kCrToL][200], 100);
}

TEST_F(LoadCurvesTest, DamagedListsFallBackPerTable) {
  // Gamma 0 lets the profile's own curves through, where 2.0 above replaces them.
  LoadCurves(kvtest::BadInput("profile/bad_curves.icc"), 0);
  const Table256 identity = IdentityTable();
  EXPECT_EQ(Curves()[kCurveCyan], Reversed());   // a good list is used
  EXPECT_EQ(Curves()[kCurveMagenta], identity);  // 255 numbers: default
  EXPECT_EQ(Curves()[kCurveYellow], identity);   // a word among 256: identity
  EXPECT_EQ(Curves()[kCurveOrange], identity);   // 257 entries: default
  EXPECT_EQ(Curves()[kCurveGreen], identity);    // empty value: default
  EXPECT_EQ(Curves()[kCurveRed], identity);      // empty entries are not numbers
  EXPECT_EQ(Curves()[kCurveBlue], Reversed());   // spaces around entries are fine
  EXPECT_EQ(Curves()[kCurveBlack][0], 44);       // 300: its low eight bits
  // The same cut to eight bits: all bits of -1 are set, which leaves 255.
  EXPECT_EQ(Curves()[kCurveBlack][1], 255);      // -1
  EXPECT_EQ(Curves()[kCurveBlack][2], 2);
  EXPECT_EQ(BlackGen()[kCrToL][255], 127);
  EXPECT_EQ(BlackGen()[kLToKr], identity);  // "1.5" is not an integer
  EXPECT_EQ(BlackGen()[kKrToL], identity);  // ten numbers only
  EXPECT_EQ(BlackGen()[kLToYr], identity);  // absent
}

TEST_F(LoadCurvesTest, MissingProfileGivesIdentityAndReplacesEarlierTables) {
  // This first load leaves reversed curves behind, so identity after the second one proves a
  // replacement.
  LoadCurves(kvtest::BadInput("profile/bad_curves.icc"), 0);
  LoadCurves(kvtest::BadInput("profile/does_not_exist.icc"), 0);
  for (const auto &t : Curves()) EXPECT_EQ(t, IdentityTable());
  for (const auto &t : BlackGen()) EXPECT_EQ(t, IdentityTable());
}

TEST_F(LoadCurvesTest, FreeEmptiesBothSets) {
  LoadCurves("", 0);
  // TearDown calls FreeCurves once more, so it has to accept sets that are already empty.
  FreeCurves();
  EXPECT_FALSE(ColourEngine().blackGen.CurveTables);
  EXPECT_FALSE(ColourEngine().blackGen.BlackGenTables);
}

TEST(ApplyCurves, EachValueUsesItsOwnInksCurve) {
  // Curve n maps everything to 10 + n, so the output names the table used.
  std::array<Table256, kCurveCount> curves;
  // With constant curves the input value has no influence, just the choice of table.
  for (int n = 0; n < kCurveCount; ++n) curves[n].fill(static_cast<std::uint8_t>(10 + n));
  ColourEngine().blackGen.CurveTables = curves;
  std::int32_t c = 1, m = 2, y = 3, k = 4, o = 5, g = 6, r = 7, b = 8;
  ApplyCurves(c, m, y, k, o, g, r, b);
  EXPECT_EQ(c, 10 + kCurveCyan);
  EXPECT_EQ(m, 10 + kCurveMagenta);
  EXPECT_EQ(y, 10 + kCurveYellow);
  EXPECT_EQ(k, 10 + kCurveBlack);
  EXPECT_EQ(o, 10 + kCurveOrange);
  EXPECT_EQ(g, 10 + kCurveGreen);
  EXPECT_EQ(r, 10 + kCurveRed);
  EXPECT_EQ(b, 10 + kCurveBlue);
  // There is no fixture here, so the test frees the engine's tables itself.
  FreeCurves();
}

TEST(ApplyCurves, ClampsAndLeavesValuesAloneWithoutCurves) {
  std::array<Table256, kCurveCount> curves;
  curves.fill(Reversed());
  std::array<std::int32_t, 8> v{-5, 300, 0, 255, 1, 2, 3, 4};
  // -5 is clamped to 0 and reversed to 255; 300 is clamped to 255 and becomes 0.
  ApplyCurves(curves, v);
  EXPECT_EQ(v, (std::array<std::int32_t, 8>{255, 0, 255, 0, 254, 253, 252, 251}));

  FreeCurves();
  std::int32_t c = 1, m = 2, y = 3, k = 4, o = 5, g = 6, r = 7, b = 8;
  ApplyCurves(c, m, y, k, o, g, r, b);
  EXPECT_EQ(c + m + y + k + o + g + r + b, 36);
}

TEST(TableList, FormatParsesBack) {
  Table256 t{};
  // 37 is odd, so i * 37 modulo 256 takes each byte value exactly once, in scrambled order.
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>((i * 37) % 256);
  Table256 back{};
  EXPECT_EQ(ParseTableList(FormatTableList(t), back), TableListResult::Table);
  EXPECT_EQ(back, t);
  EXPECT_EQ(FormatTableList(IdentityTable()).substr(0, 8), "0,1,2,3,");
}

TEST(TableList, WrongLengthLeavesTheTableAlone) {
  // Starting from a reversed table makes a stray write of zeros or of the identity visible.
  Table256 t = Reversed();
  EXPECT_EQ(ParseTableList("", t), TableListResult::Unused);
  EXPECT_EQ(ParseTableList("1,2,3", t), TableListResult::Unused);
  EXPECT_EQ(ParseTableList("x,y", t), TableListResult::Unused);
  EXPECT_EQ(t, Reversed());
}

}  // namespace
}  // namespace kv::gamut
