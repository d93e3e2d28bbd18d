/*
 * Checks two ways of placing windows in an area, in rows from the left and in diagonal steps, and
 * the arithmetic for the next cascade offset. Results are compared position by position, so they
 * must come back in the order of the sizes given, one for each window.
 */
#include "Drivers/dialogs/gma_windows/window_layout.h"

#include <gtest/gtest.h>

namespace kv::dialogs {
namespace {

// A right edge exactly on the width still fits: 300 + 100 stays in 400 but not in 399. A new row
// starts below the tallest window of the row before, so heights 60 and 90 put the next row at 90,
// and 40 and 50 put the one after at 140.
TEST(WindowTile, LeftToRightWithANewRowWhenTheNextWouldPassTheWidth) {
  struct Case {
    const char *what;
    std::vector<WindowSize> sizes;
    int width;
    std::vector<WindowPoint> want;
  } cases[] = {
      {"four that fit in one row",
       {{100, 80}, {100, 80}, {100, 80}, {100, 80}},
       400,
       {{0, 0}, {100, 0}, {200, 0}, {300, 0}}},
      {"the fourth passes by one pixel",
       {{100, 80}, {100, 80}, {100, 80}, {100, 80}},
       399,
       {{0, 0}, {100, 0}, {200, 0}, {0, 80}}},
      {"rows as tall as their tallest",
       {{150, 60}, {150, 90}, {150, 40}, {150, 50}, {150, 30}},
       320,
       {{0, 0}, {150, 0}, {0, 90}, {150, 90}, {0, 140}}},
      {"mixed widths",
       {{200, 100}, {90, 50}, {250, 120}, {60, 40}},
       400,
       {{0, 0}, {200, 0}, {0, 100}, {250, 100}}},
      {"one wider than the area keeps its row", {{500, 70}, {100, 40}}, 300, {{0, 0}, {0, 70}}},
      {"none", {}, 300, {}},
  };
  for (const Case &c : cases) EXPECT_EQ(TilePositions(c.sizes, c.width), c.want) << c.what;
}

TEST(WindowCascade, StepsOfFiftyStartingAgainWhenAWindowWouldLeaveTheArea) {
  const std::vector<WindowSize> four(4, {150, 120});
  EXPECT_EQ(CascadePositions(four, 800, 600),
            (std::vector<WindowPoint>{{0, 0}, {50, 50}, {100, 100}, {150, 150}}));
  // 100 + 120 passes a height of 219: the third starts again.
  EXPECT_EQ(CascadePositions(four, 800, 219),
            (std::vector<WindowPoint>{{0, 0}, {50, 50}, {0, 0}, {50, 50}}));
  // 50 + 150 just fits a width of 200; 100 + 150 does not.
  EXPECT_EQ(CascadePositions(four, 200, 600),
            (std::vector<WindowPoint>{{0, 0}, {50, 50}, {0, 0}, {50, 50}}));
  // A window too large for the area still starts at the corner.
  EXPECT_EQ(CascadePositions({{900, 900}, {900, 900}}, 800, 600),
            (std::vector<WindowPoint>{{0, 0}, {0, 0}}));
}

// The offset grows by 18 first and is then held against width - 200; a result above that limit
// becomes 0. A width of 100 makes the limit negative, so even the first step falls back to 0.
TEST(WindowCascade, TheAddOffsetGrowsByEighteenAndWrapsPastWidthLessTwoHundred) {
  struct Case {
    int offset, width, want;
  } cases[] = {
      {0, 760, 18},    {18, 760, 36},
      {540, 760, 558}, {542, 760, 560},  // 560 = 760 - 200: not yet past
      {543, 760, 0},                     // 561 is past
      {0, 217, 0},                       // 18 > 17
      {0, 218, 18},    {0, 100, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(NextCascadeOffset(c.offset, c.width), c.want) << c.offset << " in " << c.width;
}

}  // namespace
}  // namespace kv::dialogs
