#include "tools/CompileProfile/model/printer_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/CompileProfile/compiler_fixture.h"
#include "tools/CompileProfile/compiler/separation_model.h"

namespace kv::compiler {
namespace {

// The overprints as the fixture gives them (D50 L*a*b*), by ink mask over
// K, C, M, Y.
struct Overprint {
  int mask;
  Vec3 lab;
};
const Overprint kOverprints[] = {
    {0, {94.0, 0.6, -3.2}},    {1, {17.5, 0.4, 0.6}},    {2, {54.5, -36.5, -50.5}},
    {4, {47.5, 74.5, -4.5}},   {8, {88.0, -4.5, 91.0}},  {6, {23.5, 21.0, -48.0}},
    {10, {49.5, -65.5, 24.5}}, {12, {46.5, 68.0, 46.5}}, {14, {22.0, 1.0, -0.5}},
    {3, {14.5, -5.0, -10.5}},  {5, {14.5, 9.5, -3.0}},   {9, {16.5, -0.5, 9.5}},
    {7, {11.0, 3.5, -9.5}},    {11, {12.5, -6.5, 3.5}},  {13, {12.5, 8.0, 5.5}},
    {15, {9.5, 0.5, -0.5}},
};

TEST(PrinterModel, SolidsAndPaperReproduceTheirOwnColours) {
  PrinterModel model(kvtest::FixtureModelData());
  for (const Overprint &o : kOverprints) {
    double cov[kMaxModelInks] = {};
    for (int i = 0; i < 4; ++i) cov[i] = (o.mask >> i) & 1 ? 1.0 : 0.0;
    Vec3 lab = XyzToLab(model.PredictXyz(cov), kD50White);
    EXPECT_NEAR(DeltaE76(lab, o.lab), 0.0, 1e-9) << "mask " << o.mask;
  }
}

// One grey ink on white paper (Y 1 and 0.01) makes the Yule-Nielsen law
// visible by hand: Y = ((1 - a) * 1 + a * 0.1)^2 for n = 2.
TEST(PrinterModel, TintFollowsTheYuleNielsenLaw) {
  struct Case {
    double n, nominal, area, y;
  };
  const Case cases[] = {
      {2.0, 0.5, 0.5, 0.3025},      // ((1 + 0.1) / 2)^2
      {1.0, 0.5, 0.5, 0.505},       // Murray-Davies: the plain mean
      {2.0, 0.5, 0.6, 0.2116},      // dot gain: 50 % prints as 60 %
      {2.0, 0.25, 0.25, 0.600625},  // (0.75 + 0.025)^2
  };
  for (const Case &c : cases) {
    PrinterModelData d;
    d.inks = "K";
    d.yuleNielsen = c.n;
    d.primaries = {{1.0, 1.0, 1.0}, {0.01, 0.01, 0.01}};
    MonotoneCurve gain;
    ASSERT_TRUE(gain.Fit({{0.0, 0.0}, {c.nominal, c.area}, {1.0, 1.0}}));
    d.dotGain = {gain};
    PrinterModel model(d);
    double cov[1] = {c.nominal};
    EXPECT_NEAR(model.PredictXyz(cov)[1], c.y, 1e-12) << "n " << c.n << " area " << c.area;
  }
}

// Two inks at half area each: the four Demichel weights are 1/4.
TEST(PrinterModel, MixedPatchWeighsEveryOverprint) {
  PrinterModelData d;
  d.inks = "CM";
  d.yuleNielsen = 1.0;
  d.primaries = {{0.9, 0.9, 0.9}, {0.1, 0.5, 0.7}, {0.6, 0.2, 0.4}, {0.05, 0.06, 0.3}};
  d.dotGain = {MonotoneCurve(), MonotoneCurve()};
  PrinterModel model(d);
  double cov[2] = {0.5, 0.5};
  Vec3 xyz = model.PredictXyz(cov);
  EXPECT_NEAR(xyz[0], (0.9 + 0.1 + 0.6 + 0.05) / 4, 1e-12);
  EXPECT_NEAR(xyz[1], (0.9 + 0.5 + 0.2 + 0.06) / 4, 1e-12);
  EXPECT_NEAR(xyz[2], (0.9 + 0.7 + 0.4 + 0.3) / 4, 1e-12);
}

// The solver steers by these derivatives; they must match the colours. The
// printer's own derivatives are exact; through a byte curve they are the
// curve's rise over five entries, which a central difference over two
// entries either side reproduces at the entries.
TEST(SeparationModel, DerivativesMatchDifferences) {
  SeparationCurves curves = kvtest::IdentityCurves();
  for (int i = 0; i < 256; ++i)  // a bent cyan curve: the chain rule must see it
    curves[kInkC][i] = static_cast<std::uint8_t>(std::lround(255.0 * std::pow(i / 255.0, 1.4)));
  SeparationModel model(PrinterModel(kvtest::FixtureModelData()), curves);
  const InkAmounts points[] = {
      {26, 51, 77, 102}, {0, 128, 0, 179}, {204, 26, 153, 0}, {128, 128, 128, 128}};
  for (InkAmounts x : points) {
    for (double &v : x) v /= 255.0;
    std::array<Vec3, kSeparationInks> d{};
    model.Lab(x, d);
    for (int i = 0; i < kSeparationInks; ++i) {
      const double h = 2.0 / 255.0;
      InkAmounts up = x, down = x;
      up[i] += h;
      down[i] -= h;
      if (down[i] < 0.0) {  // one-sided at no ink
        down[i] = 0.0;
      }
      Vec3 labUp = model.Lab(up), labDown = model.Lab(down);
      for (int r = 0; r < 3; ++r) {
        double fd = (labUp[r] - labDown[r]) / (up[i] - down[i]);
        EXPECT_NEAR(d[i][r], fd, 1e-2 * (1.0 + std::fabs(fd))) << "ink " << i << " row " << r;
      }
    }
  }
}

// A curve that repeats a value (as byte tables do) must not stop the solver:
// the slope it sees there is still that of the curve around it.
TEST(SeparationModel, FlatCurveStepsStillShowTheInksEffect) {
  SeparationCurves curves = kvtest::IdentityCurves();
  curves[kInkK][100] = curves[kInkK][101] = 100;  // a flat step
  SeparationModel model(PrinterModel(kvtest::FixtureModelData()), curves);
  std::array<Vec3, kSeparationInks> d{};
  model.Lab({(255.0 - 100.5) / 255.0, 0.0, 0.0, 0.0}, d);
  EXPECT_LT(d[kInkK][0], -10.0);  // more black, darker
}

// A model may list its inks in any order; the separation still means
// Black, Cyan, Magenta, Yellow.
TEST(SeparationModel, InkOrderOfTheModelDoesNotMatter) {
  PrinterModelData kcmy = kvtest::FixtureModelData();
  PrinterModelData cmyk = kcmy;
  cmyk.inks = "CMYK";
  const int from[4] = {1, 2, 3, 0};  // CMYK ink i is KCMY ink from[i]
  for (int mask = 0; mask < 16; ++mask) {
    int old = 0;
    for (int i = 0; i < 4; ++i)
      if (mask & (1 << i)) old |= 1 << from[i];
    cmyk.primaries[mask] = kcmy.primaries[old];
  }
  for (int i = 0; i < 4; ++i) cmyk.dotGain[i] = kcmy.dotGain[from[i]];
  SeparationModel a(PrinterModel(kcmy), kvtest::IdentityCurves());
  SeparationModel b(PrinterModel(cmyk), kvtest::IdentityCurves());
  for (const InkAmounts &x : {InkAmounts{0.1, 0.5, 0.2, 0.0}, InkAmounts{0.0, 0.0, 0.7, 0.9},
                              InkAmounts{0.6, 0.3, 0.3, 0.3}})
    EXPECT_LT(DeltaE76(a.Lab(x), b.Lab(x)), 1e-9);
}

TEST(PrinterModel, InconsistentDataIsRefusedWithAReason) {
  PrinterModelData good = kvtest::FixtureModelData();
  ASSERT_EQ(PrinterModel::Validate(good), "");
  struct Case {
    const char *what;
    void (*spoil)(PrinterModelData &);
  };
  const Case cases[] = {
      {"overprint colours", [](PrinterModelData &d) { d.primaries.pop_back(); }},
      {"Yule-Nielsen", [](PrinterModelData &d) { d.yuleNielsen = 0.1; }},
      {"twice", [](PrinterModelData &d) { d.inks = "KCMK"; }},
      {"unknown ink", [](PrinterModelData &d) { d.inks = "KCMX"; }},
      {"paper",
       [](PrinterModelData &d) {
         d.primaries[0] = {0.0, 0.0, 0.0};
       }},
      {"valid XYZ", [](PrinterModelData &d) { d.primaries[3][1] = std::nan(""); }},
      {"dot-gain", [](PrinterModelData &d) { d.dotGain.pop_back(); }},
  };
  for (const Case &c : cases) {
    PrinterModelData d = good;
    c.spoil(d);
    std::string why = PrinterModel::Validate(d);
    EXPECT_NE(why.find(c.what), std::string::npos) << c.what << ": " << why;
    EXPECT_THROW(PrinterModel{d}, std::invalid_argument);
  }
}

}  // namespace
}  // namespace kv::compiler
