// kvhost windows: every window the module knows has a fixture and comes out
// as a real picture, with no display at all.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/child_process.h"
#include "support/env_scope.h"
#include "support/test_support.h"

namespace {

TEST(KvhostWindows, EveryWindowRendersOffscreenToAPng) {
  kvtest::TempDir dir;
  kvtest::EnvScope env{{"QT_QPA_PLATFORM", nullptr}, {"DISPLAY", nullptr},
                       {"WAYLAND_DISPLAY", nullptr}, {"KV_NO_WINDOWS", nullptr}};
  const auto out = dir / "pictures";
  kvtest::RunResult r = kvtest::RunProgram(
      {KV_KVHOST_PATH, "--driver", KV_DRIVER_PATH, "windows", out.string()}, dir / "config",
      dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("has no fixture"), std::string::npos) << r.err;
  std::istringstream lines(r.out);
  std::string png;
  int pictures = 0;
  while (std::getline(lines, png)) {
    const std::string bytes = kvtest::ReadFile(png);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << png;
    // A window with text in it, not an empty frame.
    EXPECT_GT(bytes.size(), 3000u) << png;
    ++pictures;
  }
  EXPECT_GE(pictures, 3) << r.out;
}

}  // namespace
