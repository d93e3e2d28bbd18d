// The driver prints the same with or without its interface module and with
// or without a display: the module is an addition, never a dependency.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/env_scope.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(UiModulePresence, JobsPrintWithoutDisplayOrModule) {
  kvtest::TempDir dir;
  // A driver folder without Vantor_TX40_ui.so.
  fs::create_directories(dir / "alone");
  fs::copy_file(KV_DRIVER_PATH, dir / "alone" / "Vantor_TX40.drv");
  const std::string alone = (dir / "alone" / "Vantor_TX40.drv").string();
  struct Case {
    const char *name;
    std::string driver;
    const char *platform, *display;
  } cases[] = {
      {"module beside, no display", KV_DRIVER_PATH, nullptr, nullptr},
      {"module beside, X server gone", KV_DRIVER_PATH, nullptr, ":987"},
      {"module beside, nobody to see the offscreen windows", KV_DRIVER_PATH, "offscreen", nullptr},
      {"module absent, offscreen asked for", alone, "offscreen", nullptr},
      {"module absent, no display", alone, nullptr, nullptr},
  };
  std::string first;
  for (const Case &c : cases) {
    kvtest::EnvScope env{{"QT_QPA_PLATFORM", c.platform},
                         {"DISPLAY", c.display},
                         {"WAYLAND_DISPLAY", nullptr},
                         {"KV_NO_WINDOWS", nullptr}};
    const fs::path out = dir / "job.prn";
    fs::remove(out);
    kvtest::RunResult r = kvtest::RunProgram(
        {KV_KVHOST_PATH, "--driver", c.driver, "job", "--size", "200x8", "--out", out.string()},
        dir / "config", dir.path());
    ASSERT_EQ(r.exitCode, 0) << c.name << "\n" << r.err;
    // The driver's warning reaches the terminal: no window swallowed it.
    EXPECT_NE(r.err.find("No Profile selected!"), std::string::npos) << c.name << "\n" << r.err;
    const std::string bytes = kvtest::ReadFile(out);
    EXPECT_GT(bytes.size(), 100u) << c.name;
    if (first.empty()) first = bytes;
    EXPECT_EQ(bytes, first) << c.name << ": the stream does not depend on the windows";
  }
}

}  // namespace
