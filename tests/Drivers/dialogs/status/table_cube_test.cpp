#include "Drivers/dialogs/status/table_cube.h"

#include <gtest/gtest.h>

#include "Drivers/dialogs/status/status_window.h"

namespace kv::dialogs {
namespace {

TEST(TableCube, PercentOfTheSlice) {
  struct Case {
    int slice, percent;
  } cases[] = {{0, 0}, {1, 1}, {32, 50}, {63, 98}, {64, 100}, {65, 100}, {-1, 0}};
  for (const Case &c : cases) EXPECT_EQ(TablePercent(c.slice), c.percent) << c.slice;
}

TEST(TableCube, OneStepIsAShadedIsometricCube) {
  ui::Picture p = MakeCubePicture();
  ASSERT_EQ(p.width, kCubePictureWidth);
  DrawCubeStep(p, 1);                                    // c = 1: red 85 at (100, 84)
  EXPECT_EQ(PixelAt(p, 100, 96), (Rgb{170, 127, 127}));  // top: averaged with white
  EXPECT_EQ(PixelAt(p, 90, 114), (Rgb{85, 0, 0}));       // left: the colour
  EXPECT_EQ(PixelAt(p, 110, 114), (Rgb{42, 0, 0}));      // right: halved
  EXPECT_EQ(PixelAt(p, 100, 84), (Rgb{0, 0, 0}));        // outline
  EXPECT_EQ(PixelAt(p, 100, 132), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAt(p, 100, 140), (Rgb{240, 240, 240}));  // below the cube
  EXPECT_EQ(PixelAt(p, 60, 96), (Rgb{240, 240, 240}));
}

TEST(TableCube, SixtyFourStepsBuildTheWholeCube) {
  ui::Picture p = MakeCubePicture();
  for (int s = 0; s < 64; ++s) DrawCubeStep(p, s);
  // Top corner: the top of cube (c 0, b 3, a 0), green, lit.
  EXPECT_EQ(PixelAt(p, 80, 10), (Rgb{127, 255, 127}));
  // Front corner column: the top of (3, 3, 3) white, its sides below.
  EXPECT_EQ(PixelAt(p, 80, 84), (Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(p, 72, 180), (Rgb{255, 0, 255}));  // left side of (3, 0, 3)
  EXPECT_EQ(PixelAt(p, 88, 180), (Rgb{127, 0, 127}));  // right side, halved
  // Steps beyond the last draw the last again.
  ui::Picture q = p;
  DrawCubeStep(q, 500);
  EXPECT_EQ(q.rgb, p.rgb);
  DrawCubeStep(q, -1);
  EXPECT_EQ(q.rgb, p.rgb);
}

TEST(TableCube, ProgressWindowFollowsTheSlabs) {
  TableProgressWindow w;
  w.Start();
  EXPECT_EQ(w.Percent(), 0);
  EXPECT_EQ(w.Text(), "Building Lookup Tables...");
  ui::Picture stepZero = MakeCubePicture();
  DrawCubeStep(stepZero, 0);
  EXPECT_EQ(w.Cube().rgb, stepZero.rgb);
  // One slab (4,225 entries) is still within the first 4,291.
  EXPECT_TRUE(w.Advance(1));
  EXPECT_EQ(w.Percent(), 1);
  EXPECT_EQ(w.Cube().rgb, stepZero.rgb);
  EXPECT_FALSE(w.Advance(1));
  // Slabs arriving out of step draw every cube in between.
  EXPECT_TRUE(w.Advance(65));
  EXPECT_EQ(w.Percent(), 100);
  ui::Picture full = MakeCubePicture();
  for (int s = 0; s < 64; ++s) DrawCubeStep(full, s);
  EXPECT_EQ(w.Cube().rgb, full.rgb);
}

}  // namespace
}  // namespace kv::dialogs
