/*
 * Checks the whole colour mapping and the mapped display gamut derived from it. The first tests
 * pass their own record and gamuts in a context. The fixture tests work on the engine's shared
 * state and show that setting, selecting or reading a record rebuilds the mapped gamut, with tone
 * mapping applied once the record-read flag is set.
 */
#include "Drivers/Gamut/colour/gma/gma_map.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "tests/Drivers/Gamut/colour/gma/gma_fixtures.h"

namespace {

using namespace kv::gamut;

TEST(GmaMapColour, KeepsInGamutColoursWithinTheKneeUnchanged) {
  auto g = gmatest::Spheres();
  const TGmaRecord r = gmatest::DefaultRecord();
  // Both values of Method must leave these colours alone, whichever compression they select.
  for (int method : {0, 1}) {
    TGmaRecord m = r;
    m.Method = method;
    const GmaContext ctx{m, *g, false};  // no record read: no tone mapping
    // The three colours lie about 11.2, 18 and 18 from (50, 0, 0), well inside the destination
    // radius of 30.
    for (const JabPoint in : {JabPoint{50, 10, 5}, JabPoint{58, -8, 14}, JabPoint{45, 3, -17}}) {
      JabPoint p = in;
      GmaMapColour(ctx, p.J, p.a, p.b);
      EXPECT_LT(gamuttest::Dist(in, p), 1e-9) << method << " " << in.J;
    }
  }
}

TEST(GmaMapColour, APathologicalRecordLeavesTheColourUnmappedNotNaN) {
  auto g = gmatest::Spheres();
  g->SourceBlackJ = 0;
  TGmaRecord r = gmatest::DefaultRecord();
  r.Values[kGmaBrightness] = -1.5;  // contrast base at J = 100: 0/0 for white
  const GmaContext ctx{r, *g, true};
  double J = 100, a = 0, b = 0;
  GmaMapColour(ctx, J, a, b);
  // Exact equality: the input must come back as it was, not a partly mapped value that happens to
  // be finite.
  EXPECT_EQ(J, 100);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST(GmaMapSourceGamut, IsTheSourceGamutUnderTheToneMapping) {
  auto g = gmatest::Spheres();
  TGmaRecord r = gmatest::DefaultRecord();
  // With the flag false no tone mapping applies, so the mapped gamut must equal the source in
  // points and in black.
  GmaMapSourceGamut(r, false, *g);
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j)
      ASSERT_LT(gamuttest::Dist(CellPoint(g->MappedGamut.Cell(i, j)),
                                CellPoint(g->SourceGamut.Cell(i, j))),
                1e-4);
  EXPECT_EQ(g->MappedBlackJ, g->SourceBlackJ);

  // The chroma factor is twice the Saturation value, here 1.5.
  r.Values[kGmaSaturation] = 0.75;
  GmaMapSourceGamut(r, true, *g);
  EXPECT_NEAR(g->MappedBlackJ, g->DestBlackJ, 1e-9);  // display black onto the printer's
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j) {
      const TGamutSegment &src = g->SourceGamut.Cell(i, j), &dst = g->MappedGamut.Cell(i, j);
      ASSERT_NEAR(std::hypot(dst.A, dst.B), 1.5 * std::hypot(src.A, src.B), 1e-3);
      // Scaling chroma and moving lightness changes a point's distance from the centre, so the
      // stored Radius has to be brought up to date with the new point. Hue depends only on the
      // ratio of a and b and is kept exactly.
      ASSERT_NEAR(dst.Radius, ToPolar(CellPoint(dst)).radius, 1e-3);
      ASSERT_EQ(dst.Hue, src.Hue);
    }
}

// The engine's own state, restored after each test.
class GmaEngineState : public ::testing::Test {
 protected:
  // The tests change process-wide state. Restoring it in TearDown works even when an ASSERT leaves
  // the test body early.
  void SetUp() override {
    saved_gamuts_ = std::make_unique<GamutState>(ColourEngine().gamuts);
    saved_gma_ = ColourEngine().gma;
  }
  void TearDown() override {
    ColourEngine().gamuts = *saved_gamuts_;
    ColourEngine().gma = saved_gma_;
  }
  // Chroma of a cell's point in the mapped gamut. Compared with SourceChroma for the same cell, it
  // shows the factor that was applied.
  static double MappedChroma(int i, int j) {
    const TGamutSegment &s = ColourEngine().gamuts.MappedGamut.Cell(i, j);
    return std::hypot(s.A, s.B);
  }
  static double SourceChroma(int i, int j) {
    const TGamutSegment &s = ColourEngine().gamuts.SourceGamut.Cell(i, j);
    return std::hypot(s.A, s.B);
  }
  std::unique_ptr<GamutState> saved_gamuts_;
  GmaState saved_gma_;
};

TEST_F(GmaEngineState, TheMappedGamutFollowsEveryChangeOfTheCurrentRecord) {
  // Set before SetCurrentGma, because the rebuild takes its tone-mapping switch from this flag.
  ColourEngine().gma.GmaRecordRead = true;
  TGmaRecord r = gmatest::DefaultRecord();
  r.Values[kGmaSaturation] = 1.0;
  SetCurrentGma(r);
  EXPECT_NEAR(MappedChroma(3, 10), 2 * SourceChroma(3, 10), 1e-3);
  // Selecting by intent without a profile reads the defaults into the
  // record; when that record is the current one the mapped gamut follows.
  SelectGmaByIntent(ColourEngine().gma.CurrentGma, 0);
  // The default Saturation of 0.5 gives factor 1, so mapped and source chroma meet again.
  EXPECT_NEAR(ColourEngine().gma.CurrentGma.Values[kGmaSaturation], 0.5, 1e-12);
  EXPECT_NEAR(MappedChroma(3, 10), SourceChroma(3, 10), 1e-3);
}

TEST_F(GmaEngineState, TheFirstRecordReadSwitchesTheToneMappingOnForTheMappedGamut) {
  ColourEngine().gma.GmaRecordRead = false;
  TGmaRecord r = gmatest::DefaultRecord();
  r.Values[kGmaSaturation] = 1.0;
  SetCurrentGma(r);
  // The record asks for factor 2, but with no record read yet the chroma stays as it is.
  EXPECT_NEAR(MappedChroma(5, 12), SourceChroma(5, 12), 1e-3);
  TGmaRecord other{};
  // Reads into an unrelated record from an empty file. The current record is not changed, yet its
  // factor of 2 now shows, because the flag turning true rebuilds the mapped gamut.
  GmaRead(other, "GMA_0", kv::ini::IniFile{});  // any read counts
  EXPECT_TRUE(ColourEngine().gma.GmaRecordRead);
  EXPECT_NEAR(MappedChroma(5, 12), 2 * SourceChroma(5, 12), 1e-3);
}

}  // namespace
