#include <gtest/gtest.h>

#include "Drivers/ui/module/platform_choice.h"

namespace kv::ui::qt {
namespace {

TEST(PlatformChoice, NamesWaylandOnlyWhenQtCanUseIt) {
  struct Case {
    PlatformEnvironment env;
    bool usable;
    const char *platform;
  } cases[] = {
      {{"", "", "", true}, false, ""},
      {{"offscreen", "", "", false}, true, ""},
      {{"xcb", ":0", "", false}, true, ""},
      {{"", ":0", "", false}, true, ""},
      {{"", ":0", "wayland-0", true}, true, ""},  // both: Qt's own choice
      {{"", "", "wayland-0", true}, true, "wayland"},
      // Qt would fall back to xcb with no X server and end the process.
      {{"", "", "wayland-0", false}, false, ""},
  };
  for (const Case &c : cases) {
    const PlatformChoice got = ChoosePlatform(c.env);
    EXPECT_EQ(got.usable, c.usable) << c.env.qpaPlatform << "|" << c.env.display << "|"
                                    << c.env.waylandDisplay << "|" << c.env.waylandPluginInstalled;
    EXPECT_EQ(got.platform, c.platform) << c.env.waylandDisplay;
  }
}

}  // namespace
}  // namespace kv::ui::qt
