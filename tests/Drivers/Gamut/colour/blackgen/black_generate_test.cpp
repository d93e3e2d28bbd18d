/*
 * Checks how black is split between K and a neutral CMY mixture, and how the other inks are then
 * cut to a total limit. The split tests run on identity curve tables that the fixture loads and
 * frees around each one, since the tables are shared state outside the fixture. The limit test
 * needs no tables and passes its maximum directly.
 */
#include "Drivers/Gamut/colour/blackgen/black_generate.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/blackgen/black_gen_curve.h"
#include "Drivers/Gamut/colour/blackgen/ink_limit.h"
#include "Drivers/Gamut/colour/blackgen/load_curves.h"

namespace kv::gamut {
namespace {

struct Cmyk {
  std::int32_t c, m, y, k;
  bool operator==(const Cmyk &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Cmyk &v) {
  return os << v.c << "," << v.m << "," << v.y << "," << v.k;
}

constexpr TBlackGenSettings kRamp{0.0, 0.5, 1.0, 1.0, 1020, 1};  // the start-up record
// Y2 = 0 holds the curve at zero, so no black is converted; kTotalBg has X1 = X2 = 0 and Y2 = 1,
// which converts all of it even at full black.
constexpr TBlackGenSettings kNoBg{1.0, 0.5, 1.0, 0.0, 1020, 1};
constexpr TBlackGenSettings kTotalBg{0.0, 0.5, 0.0, 1.0, 1020, 1};

class BlackGenerateTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadCurves("", 0); }  // identity tables
  void TearDown() override { FreeCurves(); }
  // BlackGenerate changes its arguments in place, so v is taken by value and the case table stays
  // intact.
  static Cmyk Run(const TBlackGenSettings &s, Cmyk v) {
    BlackGenerate(s, v.c, v.m, v.y, v.k);
    return v;
  }
};

TEST_F(BlackGenerateTest, SplitsBlackByTheCurve) {
  struct Case {
    const char *what;
    TBlackGenSettings s;
    Cmyk in, out;
  } cases[] = {
      // f = 127/255: b = 64 goes to the neutral mixture, the rest 64 scaled
      // by 255/191 stays black.
      {"ramp, half black", kRamp, {0, 0, 0, 128}, {64, 64, 64, 85}},
      {"ramp, no black", kRamp, {10, 20, 30, 0}, {10, 20, 30, 0}},
      {"ramp, full black stays black", kRamp, {0, 0, 0, 255}, {0, 0, 0, 255}},
      {"no BG keeps black", kNoBg, {5, 6, 7, 200}, {5, 6, 7, 200}},
      {"total BG moves it all", kTotalBg, {0, 0, 0, 200}, {200, 200, 200, 0}},
      {"total BG of full black", kTotalBg, {0, 0, 0, 255}, {255, 255, 255, 0}},
  };
  for (const auto &c : cases) EXPECT_EQ(Run(c.s, c.in), c.out) << c.what;
}

TEST_F(BlackGenerateTest, WithoutTablesTheBlackIsKeptWhole) {
  // TearDown frees again after this, so FreeCurves must tolerate a second call.
  FreeCurves();
  // b = 64 is not converted, so K = rest 85 + 64.
  EXPECT_EQ(Run(kRamp, {0, 0, 0, 128}), (Cmyk{0, 0, 0, 149}));
}

TEST(LimitInk, SharesWhatTheBlackLeaves) {
  struct Case {
    std::int32_t maxInk;
    std::int32_t in[6];  // C M Y K O G
    std::int32_t out[6];
  } cases[] = {
      {1020, {255, 255, 255, 255, 0, 0}, {255, 255, 255, 255, 0, 0}},  // 400 %: untouched
      {300, {100, 100, 100, 100, 0, 0}, {66, 66, 66, 100, 0, 0}},      // 200 for three inks
      {300, {50, 50, 50, 100, 25, 25}, {50, 50, 50, 100, 25, 25}},     // exactly at the limit
      {350, {200, 100, 0, 50, 50, 0}, {171, 85, 0, 50, 42, 0}},        // proportional, truncated
      {100, {10, 10, 10, 255, 10, 10}, {0, 0, 0, 255, 0, 0}},          // black above the limit
      {0, {10, 10, 10, 10, 10, 10}, {0, 0, 0, 10, 0, 0}},              // zeroed record
  };
  // Black is never reduced: the others share MaxInk - K, or nothing when that is negative. For 350
  // with K = 50, 300 is left for a sum of 350, so 200 becomes 200 * 300 / 350 = 171.
  for (const auto &c : cases) {
    std::int32_t v[6];
    std::copy(std::begin(c.in), std::end(c.in), v);
    LimitInk(c.maxInk, v[0], v[1], v[2], v[3], v[4], v[5]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], c.out[i]) << "MaxInk " << c.maxInk << " ink " << i;
  }
}

}  // namespace
}  // namespace kv::gamut
