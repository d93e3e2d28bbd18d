#include "tools/CompileProfile/model/model_fit.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/tools/CompileProfile/compiler_fixture.h"

namespace kv::compiler {
namespace {

// What a spectrophotometer would read from a chart printed on the fixture
// printer: solids, tints of every ink in 10 % steps and random mixtures.
Measurements ChartOf(const PrinterModel &model, int mixed) {
  Measurements m;
  m.inks = model.Data().inks;
  const int n = model.InkCount();
  auto add = [&](const std::array<double, kMaxModelInks> &cov) {
    Patch p;
    p.coverage = cov;
    p.xyz = model.PredictXyz(cov.data());
    m.patches.push_back(p);
  };
  for (int mask = 0; mask < (1 << n); ++mask) {
    std::array<double, kMaxModelInks> cov{};
    for (int i = 0; i < n; ++i) cov[i] = (mask >> i) & 1;
    add(cov);
  }
  for (int i = 0; i < n; ++i)
    for (int t = 1; t <= 9; ++t) {
      std::array<double, kMaxModelInks> cov{};
      cov[i] = t / 10.0;
      add(cov);
    }
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> level(0, 10);
  for (int k = 0; k < mixed; ++k) {
    std::array<double, kMaxModelInks> cov{};
    for (int i = 0; i < n; ++i) cov[i] = level(rng) / 10.0;
    add(cov);
  }
  return m;
}

TEST(ModelFit, RecoversYuleNielsenAndDotGainFromAChart) {
  PrinterModel truth(kvtest::FixtureModelData());
  FitReport r = FitPrinterModel(ChartOf(truth, 200), FitOptions{});
  ASSERT_TRUE(r.data) << r.error;
  EXPECT_NEAR(r.data->yuleNielsen, 1.7, 0.03);
  // Fixture dot areas at 50 %: K 61, C 58, M 59, Y 56.
  const double at50[] = {0.61, 0.58, 0.59, 0.56};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(r.data->dotGain[i](0.5), at50[i], 0.01) << i;
  // Every tint and nearly every random mixture is partial and counts.
  EXPECT_GT(r.checkedPatches, 36u + 180u);
  EXPECT_LT(r.meanDeltaE, 0.3);
  EXPECT_LT(r.maxDeltaE, 1.5);
}

TEST(ModelFit, GivenValuesWinOverTheChart) {
  PrinterModel truth(kvtest::FixtureModelData());
  FitOptions opt;
  opt.yuleNielsen = 3.0;
  opt.dotAreas.resize(4);
  opt.dotAreas[1] = DotAreaPoints{{0.5, 0.7}};
  FitReport r = FitPrinterModel(ChartOf(truth, 0), opt);
  ASSERT_TRUE(r.data) << r.error;
  EXPECT_DOUBLE_EQ(r.data->yuleNielsen, 3.0);
  EXPECT_NEAR(r.data->dotGain[1](0.5), 0.7, 1e-12);
  // With the wrong n the chart is explained worse than with the fitted one.
  FitReport fitted = FitPrinterModel(ChartOf(truth, 0), FitOptions{});
  EXPECT_GT(r.meanDeltaE, fitted.meanDeltaE);
}

TEST(ModelFit, SolidsAloneGiveTheDefaultsAndAMissingOverprintIsEstimatedOrNamed) {
  PrinterModel truth(kvtest::FixtureModelData());
  Measurements m = ChartOf(truth, 0);
  m.patches.resize(16);  // solids only
  FitReport r = FitPrinterModel(m, FitOptions{});
  ASSERT_TRUE(r.data) << r.error;
  EXPECT_DOUBLE_EQ(r.data->yuleNielsen, kDefaultYuleNielsen);
  EXPECT_DOUBLE_EQ(r.data->dotGain[0](0.3), 0.3);
  EXPECT_EQ(r.checkedPatches, 0u);

  // An overprint of several inks that no patch shows is estimated from its
  // parts (K, C, Y from C, Y and K) and named.
  Measurements noKcy = m;
  noKcy.patches.erase(noKcy.patches.begin() + 11);  // mask 11 = K, C, Y
  r = FitPrinterModel(noKcy, FitOptions{});
  ASSERT_TRUE(r.data) << r.error;
  EXPECT_EQ(r.estimatedOverprints, (std::vector<std::string>{"KCY"}));
  const auto &p = r.data->primaries;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[11][c], p[10][c] * p[1][c] / p[0][c], 1e-12);
  // A single ink's solid has no parts: it must be measured.
  Measurements noCyan = m;
  noCyan.patches.erase(noCyan.patches.begin() + 2);  // mask 2 = C
  r = FitPrinterModel(noCyan, FitOptions{});
  EXPECT_FALSE(r.data);
  EXPECT_NE(r.error.find("overprint C"), std::string::npos) << r.error;
}

TEST(ModelFit, DotAreaOfATintIsFoundBetweenPaperAndSolid) {
  const Vec3 paper{0.9, 1.0, 0.8}, solid{0.2, 0.1, 0.05};
  for (double area : {0.0, 0.3, 0.55, 1.0}) {
    const double n = 2.3;
    Vec3 tint;
    for (int c = 0; c < 3; ++c)
      tint[c] =
          std::pow((1 - area) * std::pow(paper[c], 1 / n) + area * std::pow(solid[c], 1 / n), n);
    EXPECT_NEAR(FitDotArea(paper, solid, tint, n), area, 1e-12);
  }
  // Darker than the solid or lighter than the paper: held at the ends.
  EXPECT_DOUBLE_EQ(FitDotArea(paper, solid, {0.01, 0.01, 0.01}, 2.0), 1.0);
  EXPECT_DOUBLE_EQ(FitDotArea(paper, solid, {1.0, 1.1, 0.9}, 2.0), 0.0);
}

}  // namespace
}  // namespace kv::compiler
