/*
 * Draws gamut pictures from two spheres of known radius and reads single pixels whose Lab colour
 * follows from their position. The engine supplies only the colour models; the gamuts are built
 * locally, so no profile has to be loaded. The pixels fix what is seen where: full tint, pale
 * tint, white, grid line or centre cross.
 */
#include "Drivers/Gamut/colour/preview/gamut_picture.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::gamut;

// Display gamut a sphere of radius 100, printer one of radius 50.
std::unique_ptr<GamutState> Spheres() {
  auto g = std::make_unique<GamutState>();
  GamutResetCells(g->SourceGamut, 100);
  GamutResetCells(g->DestGamut, 50);
  return g;
}

TEST(GamutPicture, TintsWhatEachGamutReachesAndLeavesTheRestWhite) {
  auto g = Spheres();
  const ModelState &m = ColourEngine().models;
  const Bitmap24 pic = GamutPicture(*g, m, 350, 350);
  ASSERT_EQ(pic.Width, 350);
  // Pixel coordinates stand for a = (x - 175), b = (175 - y).
  const Rgb8 printer = pic.Get(175 + 20, 175 - 10);
  const Rgb8 expectPrinter = LabToRGB(m, {65, 20, 10});
  EXPECT_EQ(printer, expectPrinter);
  const Rgb8 display = pic.Get(175 + 75, 175 + 5);  // beyond 50, within 100
  const Rgb8 v = LabToRGB(m, {60, 75, -5});
  // Between the two radii the colour is mixed two parts to one with white; a channel of 255 stays
  // 255.
  EXPECT_EQ(display, (Rgb8{(2 * v.r + 255) / 3, (2 * v.g + 255) / 3, (2 * v.b + 255) / 3}));
  EXPECT_EQ(pic.Get(3, 3), (Rgb8{255, 255, 255}));
  EXPECT_EQ(pic.Get(35, 3), (Rgb8{160, 160, 160})) << "grid line at a tenth";
  EXPECT_EQ(pic.Get(175, 20), (Rgb8{0, 0, 0})) << "cross through the centre";
  EXPECT_EQ(pic.Get(20, 175), (Rgb8{0, 0, 0}));
}

TEST(GamutPicture, SizesAtOrBelowZeroGiveNothingAndLargeOnesAreCapped) {
  auto g = Spheres();
  const ModelState &m = ColourEngine().models;
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {10, -1}})
    EXPECT_TRUE(GamutPicture(*g, m, w, h).Empty()) << w << "x" << h;
  // Only the width is cut to the limit and the height of 20 stays, so the proportions are not
  // kept.
  const Bitmap24 big = GamutPicture(*g, m, 1 << 30, 20);
  EXPECT_EQ(big.Width, kMaxPictureSide);
  EXPECT_EQ(big.Height, 20);
}

}  // namespace
