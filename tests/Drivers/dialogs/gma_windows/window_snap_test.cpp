#include "Drivers/dialogs/gma_windows/window_snap.h"

#include <gtest/gtest.h>

namespace kv::dialogs {
namespace {

// One window of 100 x 80 at (200, 100) to snap to, in an area of 600 x 400;
// the dragged window is 120 x 60.
TEST(WindowSnap, EdgesWithinSixPixelsSnapAndTheWindowStaysInTheArea) {
  const std::vector<WindowRect> others = {{200, 100, 100, 80}};
  struct Case {
    const char *what;
    int x, y;          // where the drag would put it
    int wantX, wantY;  // where it lands
  } cases[] = {
      {"left edge 6 px right of the other's right edge", 306, 110, 300, 110},
      {"left edge 7 px right of it stays", 307, 110, 307, 110},
      {"left edge 6 px left of the other's right edge", 294, 110, 300, 110},
      {"right edge 6 px short of the other's left edge", 74, 110, 80, 110},
      {"right edge 7 px short stays", 73, 110, 73, 110},
      {"left edges 5 px apart align", 205, 130, 200, 130},
      {"right edges 4 px apart align", 184, 110, 180, 110},
      {"top edge 4 px below the other's bottom", 210, 184, 210, 180},
      {"bottom edge 6 px above the other's top", 210, 34, 210, 40},
      {"bottom edge 7 px above stays", 210, 33, 210, 33},
      {"tops 3 px apart align", 250, 103, 250, 100},
      {"both axes at once", 304, 97, 300, 100},
      {"near in x but far away below: no snap", 303, 300, 303, 300},
      {"past the left and top of the area", -30, -5, 0, 0},
      {"past the right and bottom of the area", 560, 390, 480, 340},
  };
  for (const Case &c : cases) {
    const WindowRect got = SnapWindow({c.x, c.y, 120, 60}, others, 600, 400);
    EXPECT_EQ(got, (WindowRect{c.wantX, c.wantY, 120, 60})) << c.what;
  }
}

TEST(WindowSnap, TheNearestOfSeveralWindowsWinsAndClampingComesLast) {
  // Two windows side by side: the dragged window's left edge is 5 px from
  // the first's right edge and 2 px from the second's left edge.
  const std::vector<WindowRect> others = {{0, 0, 100, 100}, {107, 0, 100, 100}};
  EXPECT_EQ(SnapWindow({105, 10, 50, 50}, others, 400, 400), (WindowRect{107, 10, 50, 50}));
  // A window at the area's right edge: snapping to its right edge would
  // push the dragged one out, the clamp keeps it inside.
  EXPECT_EQ(SnapWindow({396, 10, 50, 50}, {{300, 0, 100, 100}}, 400, 400),
            (WindowRect{350, 10, 50, 50}));
  // Larger than the area: it stays at the area's left and top.
  EXPECT_EQ(SnapWindow({40, 40, 500, 500}, {}, 400, 400), (WindowRect{0, 0, 500, 500}));
}

}  // namespace
}  // namespace kv::dialogs
