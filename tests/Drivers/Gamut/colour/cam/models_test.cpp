/*
 * Checks the appearance models kept in a ModelState: their start-up values and what happens when
 * the media white or the monitor settings change. The two changes work differently. SetMediaWhite
 * stores a normalised white that reaches the media model at the next SetupModels, while
 * SetMonitorViewing rebuilds the monitor model in the same call. Both return false for unusable
 * input and keep what was in use. Each test has its own ModelState, so no order between tests is
 * needed.
 */
#include "Drivers/Gamut/colour/cam/models.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/cam/conversions.h"

namespace {

using namespace kv::gamut;

// Exact equality works here because the values are stored constants or the same calculation
// repeated.
void ExpectSame(const Xyz &a, const Xyz &b, const char *what) {
  EXPECT_EQ(a.X, b.X) << what;
  EXPECT_EQ(a.Y, b.Y) << what;
  EXPECT_EQ(a.Z, b.Z) << what;
}

TEST(Models, StartUpState) {
  const ModelState s;
  ExpectSame(s.MediaWhite, {0.968, 1.0, 0.8867}, "media white");
  ExpectSame(s.LabWhite, {0.968, 1.0, 0.8867}, "lab white");
  ExpectSame(s.MediaBlack, {0, 0, 0}, "media black");
  ExpectSame(s.DisplayModel.White, {0.95, 1.0, 1.09}, "display white");
  EXPECT_EQ(s.DisplayModel.LA, 80);
  EXPECT_EQ(s.DisplayModel.Flare, 0.01);
  ExpectSame(s.MediaModel.White, s.MediaWhite, "media model");
  EXPECT_EQ(s.MonitorModel.LA, 80);
  ExpectSame(s.MonitorModel.White, {0.95, 1.0, 1.089}, "monitor white");
  const Jab black = RGBToJab(s, 0, 0, 0);
  EXPECT_EQ(s.DisplayBlackJab.J, black.J);
  EXPECT_EQ(s.DisplayBlackJab.a, black.a);
  // The adopted whites are what the inverse makes of J = 100.
  const Xyz adopted = CamInverse(s.MediaModel, {100, 0, 0});
  // A stored result that has to be renewed together with its model, or J = 100 would map to the
  // white of the old one.
  ExpectSame(s.MediaAdoptedWhite, adopted, "adopted");
}

// A profile's white point replaces the media white; the media model follows
// when SetupModels runs again, which it may do any number of times. Lab stays
// relative: LabWhite still lands on J = 100, other colours move.
TEST(Models, SetupModelsFollowsANewMediaWhite) {
  ModelState s;
  const Jab before = LabToJab(s, {50, 40, 0});
  // Dividing by Y = 2 gives 0.92, 1 and 0.65.
  ASSERT_TRUE(SetMediaWhite(s, {1.84, 2.0, 1.3}));
  ExpectSame(s.MediaWhite, {0.92, 1.0, 0.65}, "normalised");
  EXPECT_EQ(s.MediaModel.White.Z, 0.8867);  // not rebuilt yet
  SetupModels(s);
  ExpectSame(s.MediaModel.White, {0.92, 1.0, 0.65}, "rebuilt");
  ExpectSame(s.MediaAdoptedWhite, CamInverse(s.MediaModel, {100, 0, 0}), "adopted");
  const Jab white = LabToJab(s, {100, 0, 0});
  EXPECT_NEAR(white.J, 100, 1e-9);
  EXPECT_NEAR(white.b, 0, 1e-9);
  const Jab after = LabToJab(s, {50, 40, 0});
  EXPECT_GT(std::fabs(after.a - before.a) + std::fabs(after.b - before.b), 0.05);
  // The white already has Y = 1, so another run must neither scale it again nor shift any result.
  SetupModels(s);
  ExpectSame(s.MediaModel.White, {0.92, 1.0, 0.65}, "again");
  const Jab again = LabToJab(s, {50, 40, 0});
  EXPECT_EQ(again.a, after.a);
}

TEST(Models, UnusableWhiteKeepsThePreviousOne) {
  ModelState s;
  // A white other than the start-up one, so that keeping the previous white can be told from
  // falling back to the default.
  ASSERT_TRUE(SetMediaWhite(s, {0.9, 1.0, 0.7}));
  SetupModels(s);
  for (const Xyz &bad : {Xyz{0.9, 0.0, 0.8}, Xyz{0.9, -1.0, 0.8}, Xyz{std::nan(""), 1.0, 0.8},
                         Xyz{0.9, INFINITY, 0.8}}) {
    EXPECT_FALSE(SetMediaWhite(s, bad)) << bad.Y;
    ExpectSame(s.MediaWhite, {0.9, 1.0, 0.7}, "kept");
  }
  // Written directly, a white with Y = 0 cannot be normalised either.
  s.MediaWhite = {0.9, 0.0, 0.8};
  // A direct write bypasses the check in SetMediaWhite, so SetupModels has to check again and
  // return to the last usable white.
  SetupModels(s);
  ExpectSame(s.MediaWhite, {0.9, 1.0, 0.7}, "restored");
  ExpectSame(s.MediaModel.White, {0.9, 1.0, 0.7}, "model");
  EXPECT_TRUE(std::isfinite(LabToJab(s, {50, 10, 10}).a));
}

TEST(Models, MonitorViewingAcceptsSoundSettings) {
  ModelState s;
  const Rgb8 before = JabToMonitorRGB(s, {60, 10, 10});
  MonitorViewing m;
  // The channel value follows light^(1 / gamma): a light of 0.25 needs about 136 at gamma 2.2 but
  // 118 at 1.8.
  m.Gamma[0] = m.Gamma[1] = m.Gamma[2] = 1.8;
  ASSERT_TRUE(SetMonitorViewing(s, m));
  EXPECT_EQ(s.Monitor.Gamma[1], 1.8);
  const Rgb8 after = JabToMonitorRGB(s, {60, 10, 10});
  // A monitor of lower gamma needs lower values for the same light.
  EXPECT_LT(after.r, before.r);
  EXPECT_LT(after.g, before.g);
  EXPECT_LT(after.b, before.b);

  m.White = {0.9642, 1.0, 0.8249};
  m.FlareColour = m.White;
  m.LA = 40;
  ASSERT_TRUE(SetMonitorViewing(s, m));
  EXPECT_EQ(s.MonitorModel.LA, 40);
  ExpectSame(s.MonitorModel.White, m.White, "white");
  ExpectSame(s.MonitorAdoptedWhite, CamInverse(s.MonitorModel, {100, 0, 0}), "adopted");
}

TEST(Models, MonitorViewingRefusesUnusableSettings) {
  struct Case {
    const char *what;
    // Damages one field of otherwise usable settings, so a refusal can be traced to that field.
    void (*spoil)(MonitorViewing &);
  } cases[] = {
      {"white Y = 0", [](MonitorViewing &m) { m.White.Y = 0; }},
      {"gamma 0", [](MonitorViewing &m) { m.Gamma[2] = 0; }},
      {"negative gamma", [](MonitorViewing &m) { m.Gamma[0] = -2.2; }},
      {"no field brightness", [](MonitorViewing &m) { m.LA = 0; }},
      {"flare colour Y = 0", [](MonitorViewing &m) { m.FlareColour.Y = 0; }},
      {"NaN primary", [](MonitorViewing &m) { m.Green.X = std::nan(""); }},
  };
  for (const auto &c : cases) {
    ModelState s;
    const Rgb8 before = JabToMonitorRGB(s, {60, 10, 10});
    MonitorViewing m;
    // Differs from the 80 in use, so settings taken over in part would show. It has to come before
    // spoil, which sets LA to 0 in one case.
    m.LA = 50;
    c.spoil(m);
    EXPECT_FALSE(SetMonitorViewing(s, m)) << c.what;
    EXPECT_EQ(s.MonitorModel.LA, 80) << c.what;
    EXPECT_EQ(s.MonitorInUse.LA, 80) << c.what;
    const Rgb8 after = JabToMonitorRGB(s, {60, 10, 10});
    EXPECT_TRUE(after.r == before.r && after.g == before.g && after.b == before.b) << c.what;
  }
  // Without flare the flare colour does not matter.
  ModelState s;
  MonitorViewing m;
  // With a flare of 0 the black flare colour is not used, so the Y = 0 refused above is accepted
  // here.
  m.Flare = 0;
  m.FlareColour = {0, 0, 0};
  EXPECT_TRUE(SetMonitorViewing(s, m));
}

}  // namespace
