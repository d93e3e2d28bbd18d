// A host written in C opens the settings dialog on a real X server (a
// private Xvfb), the user presses OK, and the record the dialog saved is the
// one the next start of the driver loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/env_scope.h"
#include "support/test_support.h"
#include "support/xvfb_server.h"

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string &program) {
  const char *path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

TEST(SettingsDialogOnX, CHostPressesOkAndTheSavedBlobLoadsAgain) {
  if (!OnPath("xdotool")) GTEST_SKIP() << "needs xdotool";
  kvtest::XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << x.why();
  kvtest::TempDir dir;
  fs::create_directories(dir / "runtime");
  fs::permissions(dir / "runtime", fs::perms::owner_all);
  // A profile that fits the defaults, so OK saves without asking.
  const fs::path profile = dir / "fits.icc";
  kvtest::WriteFile(profile,
                    "[Search Info]\r\nProfile_Catagory=CLR\r\nPRN_Catagory=VANTOR_TX\r\n"
                    "INK_Set=CMYK\r\nOutput_Catagory=NORMAL\r\n[PrintedSettings]\r\n"
                    "XResolution=600\r\nInkset=0\r\n");
  const std::string runtime = (dir / "runtime").string();
  // The leak checker of the sanitizer build can crash on its way out of a
  // process whose X connection threads are still winding down; leaks are
  // checked by the headless tests, so the windowed run goes without.
  kvtest::EnvScope env{
      {"DISPLAY", x.display().c_str()}, {"XDG_RUNTIME_DIR", runtime.c_str()},
      {"QT_QPA_PLATFORM", nullptr},     {"WAYLAND_DISPLAY", nullptr},
      {"KV_NO_WINDOWS", nullptr},       {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};

  const fs::path blob = dir / "after-ok.bin";
  kvtest::RunResult host;
  bool hostTimedOut = false;
  std::thread hostThread([&] {
    host = kvtest::RunProgram(
        {KV_C_HOST_PATH, KV_DRIVER_PATH, "open", profile.string(), blob.string()}, dir / "config",
        dir.path(), 120, &hostTimedOut);
  });
  // The user: waits for the window, gives it the focus, presses Enter (OK is
  // the dialog's default button).
  bool userTimedOut = false;
  // The window must be mapped before it can take the focus: retry until it is.
  const std::string script =
      "for i in $(seq 1 300); do "
      "w=$(xdotool search --onlyvisible --name 'Printer Settings' 2>/dev/null | head -n 1); "
      "if [ -n \"$w\" ] && xdotool windowfocus --sync \"$w\" 2>/dev/null; then "
      "sleep 0.5; exec xdotool key Return; fi; sleep 0.2; done; exit 1";
  const kvtest::RunResult user =
      kvtest::RunProgram({"/bin/sh", "-c", script}, dir / "config", dir.path(), 90, &userTimedOut);
  hostThread.join();
  EXPECT_FALSE(userTimedOut) << "the dialog never appeared\n" << host.err;
  EXPECT_EQ(user.exitCode, 0) << user.err;
  ASSERT_FALSE(hostTimedOut) << "the dialog did not close on Enter\n" << host.err;
  ASSERT_EQ(host.exitCode, 0) << host.out << host.err;
  EXPECT_NE(host.out.find("Choose_Plugin_Data(1) = true"), std::string::npos) << host.out;

  const std::string saved = kvtest::ReadFile(blob);
  ASSERT_EQ(saved.size(), 2336u);
  EXPECT_EQ(saved.substr(122 + 1, static_cast<unsigned char>(saved[122])), profile.string());
  // A new start of the driver loads exactly what OK saved.
  const fs::path loaded = dir / "loaded.bin";
  const kvtest::RunResult show = kvtest::RunProgram(
      {KV_C_HOST_PATH, KV_DRIVER_PATH, "show", loaded.string()}, dir / "config", dir.path());
  ASSERT_EQ(show.exitCode, 0) << show.err;
  EXPECT_EQ(kvtest::ReadFile(loaded), saved);
}

}  // namespace
