/*
 * Checks the display gamut held in the engine state. The first test compares its boundary, as seen
 * from J = 50 on the neutral axis, with colours of the RGB cube. The second rebuilds it and checks
 * that the mapped gamut is derived again from the current record.
 */
#include "Drivers/Gamut/colour/gamut/source_gamut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "support/fresh_colour_engine.h"
#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace {

using namespace kv::gamut;

// Applies the same black neutralising step to every test colour, so that black and the corners are
// compared on one scale.
Jab DisplayJab(int r, int g, int b) {
  return NeutraliseDisplayBlack(RGBToJab(r, g, b));
}

// Distance from (50, 0, 0) to the source boundary in the direction of the colour. A result above
// the colour's own distance means that the colour lies inside.
double Reach(const GamutState &g, const Jab &colour) {
  const PolarPoint p = ToPolar(colour);
  return GamutRayDistance(g.SourceGamut, p.hue, p.elevation, p.radius, 50, g.SourceBlackJ);
}

TEST(BuildSourceGamut, DescribesTheDisplaysRgbCubeFromTheStart) {
  const kvtest::FreshColourEngine engine;
  const GamutState &g = ColourEngine().gamuts;  // built when the engine came up
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j)
      ASSERT_GT(g.SourceGamut.Cell(i, j).Count, 0) << i << "," << j;
  EXPECT_NEAR(g.SourceBlackJ, DisplayJab(0, 0, 0).J, 1e-12);
  // The cube's corners lie on the boundary, a mid-saturated colour inside.
  const int corners[][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                            {0, 255, 255}, {255, 0, 255}, {255, 255, 0}};
  for (const auto &c : corners) {
    const Jab jab = DisplayJab(c[0], c[1], c[2]);
    const double dist = gamuttest::Dist(jab, {50, 0, 0});
    // Between the segments' points the boundary runs on chords, which cut
    // the cube's sharp corners a little.
    EXPECT_LE(Reach(g, jab), 1.01 * dist) << c[0] << "," << c[1] << "," << c[2];
    EXPECT_GE(Reach(g, jab), 0.9 * dist) << c[0] << "," << c[1] << "," << c[2];
  }
  // The boundary must lie more than 5 units beyond this colour, well clear of the chord error
  // allowed at the corners.
  const Jab inside = DisplayJab(180, 120, 110);
  EXPECT_GT(Reach(g, inside), gamuttest::Dist(inside, {50, 0, 0}) + 5);
}

TEST(BuildSourceGamut, LeavesTheMappedGamutInStepWithTheCurrentRecord) {
  ColourEngineState &e = ColourEngine();
  // The engine state is shared by the whole process, so both parts that the test changes are
  // copied first and put back at the end.
  const auto saved = std::make_unique<GamutState>(e.gamuts);
  const GmaState savedGma = e.gma;
  e.gma.GmaRecordRead = true;
  e.gma.CurrentGma.Values[3] = 0.9;  // Saturation: chroma x 1.8
  // A mapped gamut that is plainly out of date: if BuildSourceGamut left it alone, the comparison
  // below would find radius 1.
  e.gamuts.MappedGamut = gamuttest::Sphere(1);
  BuildSourceGamut();
  // Copied after the build, so the reference mapping starts from the same source gamut and must
  // agree exactly, with no tolerance.
  auto expected = std::make_unique<GamutState>(e.gamuts);
  GmaMapSourceGamut(e.gma.CurrentGma, true, *expected);
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j)
      ASSERT_EQ(gamuttest::Dist(CellPoint(e.gamuts.MappedGamut.Cell(i, j)),
                                CellPoint(expected->MappedGamut.Cell(i, j))),
                0);
  EXPECT_EQ(e.gamuts.MappedBlackJ, expected->MappedBlackJ);
  e.gamuts = *saved;
  e.gma = savedGma;
}

}  // namespace
