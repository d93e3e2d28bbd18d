// The windows on a real X server (a private Xvfb): the driver probes the
// display, loads its module, shows the spooling window over the copy and
// closes it by itself when the copy has ended.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/child_process.h"
#include "support/cups_capture.h"
#include "support/env_scope.h"
#include "support/test_support.h"
#include "support/xvfb_server.h"

namespace {

TEST(WindowsUnderX, SpoolFileGoesOutUnderTheSpoolingWindow) {
  if (kvtest::CaptureFolder().empty()) GTEST_SKIP() << "no private CUPS server (CUPS_TEST_OUT)";
  kvtest::XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << x.why();
  kvtest::TempDir dir;
  // A made-up stream: the spool copy sends any file unchanged.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string bytes = "KV-XTEST-" + std::to_string(stamp) + "\n";
  while (bytes.size() < 5 * 16384) bytes += "0123456789abcdef";
  kvtest::WriteFile(dir / "x.prn", bytes);
  // The leak checker of the sanitizer build can crash on its way out of a
  // process whose X connection threads are still winding down; leaks are
  // checked by the headless tests, so the windowed run goes without.
  kvtest::EnvScope env{{"DISPLAY", x.display().c_str()},
                       {"QT_QPA_PLATFORM", nullptr},
                       {"WAYLAND_DISPLAY", nullptr},
                       {"KV_NO_WINDOWS", nullptr},
                       {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
  bool timedOut = false;
  // A message box would wait for a click nobody gives: the time limit says so.
  kvtest::RunResult r =
      kvtest::RunProgram({KV_KVHOST_PATH, "--driver", KV_DRIVER_PATH, "spool",
                          (dir / "x.prn").string(), "--queue", kvtest::TestQueueName()},
                         dir / "config", dir.path(), 120, &timedOut);
  ASSERT_FALSE(timedOut) << "the window did not close by itself\n" << r.err;
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(kvtest::WaitForCapturedJob(bytes, std::chrono::seconds(60)));
}

}  // namespace
