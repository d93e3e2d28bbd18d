#include "tools/CompileProfile/compiler/ink_tables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/blackgen/neutral_from_black.h"
#include "tests/tools/CompileProfile/compiler_fixture.h"

namespace kv::compiler {
namespace {

TEST(LinearisationCurves, DistanceFromPaperGrowsWithTheAmount) {
  PrinterModel printer(kvtest::FixtureModelData());
  SeparationCurves curves = LinearisationCurves(printer);
  SeparationModel model(printer, curves);
  const Vec3 paper{100.0, 0.0, 0.0};
  for (int ink = 0; ink < kSeparationInks; ++ink) {
    EXPECT_EQ(curves[ink][255], 255);  // no ink stays no ink
    EXPECT_EQ(curves[ink][0], 0);      // a solid stays a solid
    for (int v = 1; v < 256; ++v) EXPECT_GE(curves[ink][v], curves[ink][v - 1]);
    InkAmounts full{};
    full[ink] = 1.0;
    const double solid = DeltaE76(model.Lab(full), paper);
    for (int a : {13, 64, 128, 191, 242}) {
      InkAmounts x{};
      x[ink] = a / 255.0;
      // One curve step is worth about solid/255 at most twice over where
      // the raw response is steepest.
      EXPECT_NEAR(DeltaE76(model.Lab(x), paper), solid * a / 255.0, 2.0 * solid / 255.0)
          << "ink " << ink << " amount " << a;
    }
  }
  // Dot gain makes the raw ramp too dark in the middle; the curve lightens it.
  EXPECT_GT(curves[kInkC][128], 128);
}

class BlackGenTablesTest : public ::testing::Test {
 protected:
  SeparationModel model_{PrinterModel(kvtest::FixtureModelData()), kvtest::IdentityCurves()};
  SeparationSolver solver_{model_, 3.0};
  BlackGenTables tables_ = MakeBlackGenTables(solver_);
};

TEST_F(BlackGenTablesTest, TablesRunTheRightWay) {
  using namespace gamut;
  for (int t = 0; t < kBlackGenTableCount; ++t)
    for (int i = 1; i < 256; ++i) EXPECT_GE(tables_[t][i], tables_[t][i - 1]) << t << " " << i;
  // No ink has no darkness, and no darkness needs no ink.
  for (int t : {kKrToL, kCrToL, kMrToL, kYrToL, kLToKr, kLToCr, kLToMr, kLToYr})
    EXPECT_EQ(tables_[t][255], 255) << t;
}

// What the driver's black generation makes of a black: the grey of cyan,
// magenta and yellow with the black's lightness, and no black left.
TEST_F(BlackGenTablesTest, BlackBecomesTheMatchingGrey) {
  for (int k : {20, 60, 100, 140, 180}) {
    std::int32_t c = 0, m = 0, y = 0, kk = k;
    gamut::NeutralFromBlack(tables_, c, m, y, kk);
    EXPECT_EQ(kk, 0);
    Vec3 black = model_.Lab({k / 255.0, 0.0, 0.0});
    Vec3 grey = model_.Lab({0.0, c / 255.0, m / 255.0, y / 255.0});
    EXPECT_NEAR(grey[0], black[0], 0.5) << "K " << k;
    EXPECT_LT(std::hypot(grey[1], grey[2]), 0.5) << "K " << k;
  }
  std::int32_t c = 0, m = 0, y = 0, k = 0;
  gamut::NeutralFromBlack(tables_, c, m, y, k);
  EXPECT_EQ(c + m + y + k, 0);
}

// Black added to a colour darkens it about as much as printing the black
// would (the driver combines darkness multiplicatively).
TEST_F(BlackGenTablesTest, BlackAddedToAColourKeepsItsLightness) {
  const InkAmounts colours[] = {{0.0, 0.5, 0.0, 0.0}, {0.0, 0.0, 0.4, 0.3}, {0.0, 0.2, 0.2, 0.0}};
  for (const InkAmounts &x : colours) {
    for (int k : {40, 90}) {
      std::int32_t c = static_cast<std::int32_t>(std::lround(255 * x[1]));
      std::int32_t m = static_cast<std::int32_t>(std::lround(255 * x[2]));
      std::int32_t y = static_cast<std::int32_t>(std::lround(255 * x[3]));
      std::int32_t kk = k;
      gamut::NeutralFromBlack(tables_, c, m, y, kk);
      Vec3 printed = model_.Lab({k / 255.0, x[1], x[2], x[3]});
      Vec3 replaced = model_.Lab({0.0, c / 255.0, m / 255.0, y / 255.0});
      EXPECT_NEAR(replaced[0], printed[0], 3.0) << x[1] << x[2] << x[3] << " K " << k;
    }
  }
}

}  // namespace
}  // namespace kv::compiler
