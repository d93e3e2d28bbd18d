#include "Drivers/platform/ui/models/help_model.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

TEST(HelpPlacement, BesideTheButtonAndOnTheScreen) {
  const HelpRect screen{0, 0, 1920, 1040};  // the area above a task bar
  struct Case {
    HelpAnchor anchor;
    int w, h;
    int x, y;
  } cases[] = {
      {{true, 900, 300}, 380, 260, 520, 300},    // right edges and tops line up
      {{true, 200, 300}, 380, 260, 0, 300},      // would leave on the left
      {{true, 2500, 300}, 380, 260, 1540, 300},  // button beyond the right edge
      {{true, 900, 900}, 380, 260, 520, 780},    // would run under the task bar
      {{true, 900, -50}, 380, 260, 520, 0},
      {{true, 900, 300}, 2500, 1200, 0, 0},  // larger than the screen: top-left on it
      {{false, 0, 0}, 380, 260, 770, 390},   // no button: centred
  };
  for (const Case &c : cases) {
    const HelpRect r = PlaceHelpWindow(c.anchor, c.w, c.h, screen);
    EXPECT_EQ(r.x, c.x) << c.anchor.right << "," << c.anchor.top;
    EXPECT_EQ(r.y, c.y) << c.anchor.right << "," << c.anchor.top;
    EXPECT_EQ(r.width, c.w);
  }
  // A second screen to the right of the first.
  const HelpRect second{1920, 0, 1280, 1024};
  EXPECT_EQ(PlaceHelpWindow({true, 2000, 10}, 380, 260, second).x, 1920);
}

}  // namespace
}  // namespace kv::ui
