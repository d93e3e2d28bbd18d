#include "tools/CompileProfile/compiler/separation_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/tools/CompileProfile/compiler_fixture.h"

namespace kv::compiler {
namespace {

class SeparationSolverTest : public ::testing::Test {
 protected:
  SeparationModel model_{PrinterModel(kvtest::FixtureModelData()), kvtest::IdentityCurves()};
  SeparationSolver solver_{model_, 3.0};
};

double Total(const InkAmounts &x) {
  return x[0] + x[1] + x[2] + x[3];
}

// Ink combinations (K, C, M, Y) all printable under 300 %.
const InkAmounts kPrintable[] = {
    {0.0, 0.0, 0.0, 0.05}, {0.0, 0.1, 0.1, 0.1},   {0.0, 1.0, 0.0, 0.0},    {0.0, 0.0, 1.0, 1.0},
    {0.0, 0.6, 0.3, 0.9},  {0.2, 0.5, 0.5, 0.5},   {0.5, 0.0, 0.8, 0.2},    {0.8, 0.3, 0.3, 0.3},
    {0.0, 0.9, 0.9, 0.0},  {0.35, 0.05, 0.0, 0.7}, {0.1, 0.02, 0.03, 0.04}, {0.0, 0.45, 0.45, 0.45},
};

TEST_F(SeparationSolverTest, InksToColourToInksRoundTrips) {
  for (const InkAmounts &x : kPrintable) {
    Vec3 lab = model_.Lab(x);
    Separation s = solver_.Separate(lab);
    EXPECT_LT(s.deltaE, kInGamutDeltaE) << lab[0] << " " << lab[1] << " " << lab[2];
    EXPECT_LT(DeltaE76(model_.Lab(s.inks), lab), kInGamutDeltaE);
    // The table keeps whole steps of 1/255; the colour must survive that.
    InkAmounts q;
    for (int i = 0; i < 4; ++i) q[i] = std::round(255.0 * s.inks[i]) / 255.0;
    EXPECT_LT(DeltaE76(model_.Lab(q), lab), 1.0);
  }
}

// Of all separations of a colour the solver takes the one with the most
// black: at least as much as the colour was printed with, and then either
// full black, the ink limit, or one of cyan, magenta, yellow at zero.
TEST_F(SeparationSolverTest, BlackRuleTakesTheMostBlack) {
  for (const InkAmounts &x : kPrintable) {
    Separation s = solver_.Separate(model_.Lab(x));
    EXPECT_GE(s.inks[kInkK], x[kInkK] - 0.002);
    const double minCmy = std::min({s.inks[kInkC], s.inks[kInkM], s.inks[kInkY]});
    const bool bounded = minCmy < 0.005 || s.inks[kInkK] > 0.995 || Total(s.inks) > 2.995;
    EXPECT_TRUE(bounded) << "K " << s.inks[0] << " C " << s.inks[1] << " M " << s.inks[2] << " Y "
                         << s.inks[3];
  }
  // Equal cyan, magenta and yellow: their common part goes to black, the
  // reddish rest stays in magenta and yellow.
  Separation mix = solver_.Separate(model_.Lab({0.0, 0.45, 0.45, 0.45}));
  EXPECT_GT(mix.inks[kInkK], 0.4);
  EXPECT_LT(mix.inks[kInkC], 0.005);
  // Neutral greys are black with a trace of colour to take out its tint.
  for (double L : {30.0, 50.0, 70.0, 90.0}) {
    Separation grey = solver_.Separate({L, 0.0, 0.0});
    EXPECT_LT(grey.deltaE, kInGamutDeltaE);
    EXPECT_LT(std::max({grey.inks[kInkC], grey.inks[kInkM], grey.inks[kInkY]}), 0.06) << L;
  }
}

// Out of reach: no ink combination lies nearer than what the solver found.
TEST_F(SeparationSolverTest, UnreachableColoursGetTheNearestPrintableOne) {
  const Vec3 targets[] = {{50, 120, 0}, {95, 0, 100}, {5, 0, 0}, {60, -90, -90}, {30, 60, -90}};
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<Vec3> printed;
  for (int k = 0; k < 20000; ++k) {
    InkAmounts x = ProjectToLimits({u(rng), u(rng), u(rng), u(rng)}, solver_.FullLimits());
    printed.push_back(model_.Lab(x));
  }
  for (const Vec3 &t : targets) {
    Separation s = solver_.Separate(t);
    double best = 1e30;
    for (const Vec3 &p : printed) best = std::min(best, DeltaE76(p, t));
    EXPECT_LE(s.deltaE, best + 0.05) << t[0] << " " << t[1] << " " << t[2];
    EXPECT_GT(s.deltaE, kInGamutDeltaE);
    EXPECT_LE(Total(s.inks), 3.0 + 1e-9);
  }
}

TEST_F(SeparationSolverTest, InkLimitHoldsForTheDarkestColours) {
  for (double L : {0.0, 5.0, 10.0, 14.0, 18.0}) {
    Separation s = solver_.Separate({L, 0.0, 0.0});
    EXPECT_LE(Total(s.inks), 3.0 + 1e-9) << L;
  }
  SeparationSolver generous(model_, 4.0);
  Separation all = generous.Separate({0.0, 0.0, 0.0});
  Separation limited = solver_.Separate({0.0, 0.0, 0.0});
  EXPECT_LT(all.lab[0], limited.lab[0]);  // more ink, a deeper black
}

TEST_F(SeparationSolverTest, FixedInksStayFixed) {
  InkLimits noBlack = solver_.FullLimits();
  noBlack.hi[kInkK] = 0.0;
  Separation s = solver_.NearestGlobal({40.0, 0.0, 0.0}, noBlack);
  EXPECT_EQ(s.inks[kInkK], 0.0);
  EXPECT_LT(s.deltaE, kInGamutDeltaE);  // a grey of cyan, magenta and yellow
}

TEST(ProjectToLimits, BoxThenTotal) {
  InkLimits l;
  l.maxTotal = 3.0;
  struct Case {
    InkAmounts in, out;
  };
  const Case cases[] = {
      {{0.2, 0.3, 0.4, 0.5}, {0.2, 0.3, 0.4, 0.5}},
      {{-0.5, 1.5, 0.5, 0.5}, {0.0, 1.0, 0.5, 0.5}},
      {{1.0, 1.0, 1.0, 1.0}, {0.75, 0.75, 0.75, 0.75}},
      {{1.0, 1.0, 1.0, 0.4}, {0.9, 0.9, 0.9, 0.3}},  // equal shifts
  };
  for (const Case &c : cases) {
    InkAmounts p = ProjectToLimits(c.in, l);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p[i], c.out[i], 1e-3) << i;
  }
  // Equal shifts only down to each lower limit.
  InkLimits tight = l;
  tight.maxTotal = 2.9;
  InkAmounts q = ProjectToLimits({1.0, 1.0, 1.0, 0.01}, tight);
  EXPECT_NEAR(q[0], 0.9667, 1e-3);
  EXPECT_DOUBLE_EQ(q[3], 0.0);
  InkLimits fixedK = l;
  fixedK.lo[0] = fixedK.hi[0] = 1.0;
  InkAmounts p = ProjectToLimits({1.0, 1.0, 1.0, 0.5}, fixedK);
  EXPECT_DOUBLE_EQ(p[0], 1.0);
  EXPECT_NEAR(p[1] + p[2] + p[3], 2.0, 1e-9);
}

}  // namespace
}  // namespace kv::compiler
