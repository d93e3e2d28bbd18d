// A job whose print server dies in the middle: the row call that meets the
// broken connection stops the job, the status text says so, and closing the
// job neither hangs nor leaks. The server is a second private cupsd of this
// test's own, so the shared test server survives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "Drivers/core/common/short_string.h"
#include "Drivers/core/settings/driver_settings.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"
#include "support/cups_capture.h"
#include "support/scripted_ui.h"

namespace kv {
namespace {

// Runs the test server script for a private folder; returns its output.
std::optional<std::string> ServerScript(const std::string &dir, const std::string &verb) {
  const std::string cmd = "CUPS_TEST_DIR='" + dir + "' CUPS_TEST_QUEUE=dyingq '" +
                          std::string(KV_SOURCE_DIR) + "/tests/cups/cups-test-server.sh' " + verb +
                          " 2>/dev/null";
  std::FILE *p = popen(cmd.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  if (pclose(p) != 0) return std::nullopt;
  return out;
}

std::string ExportedValue(const std::string &env, const std::string &name) {
  const std::string key = "export " + name + "='";
  std::size_t at = env.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  return env.substr(at, env.find('\'', at) - at);
}

class ScopedEnv {
 public:
  ScopedEnv(const char *name, const std::string &value) : name_(name) {
    if (const char *old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char *name_;
  std::optional<std::string> old_;
};

TEST(JobOnDyingServer, RowCallStopsTheJobAndClosingDoesNotHang) {
  if (kvtest::CaptureFolder().empty()) GTEST_SKIP() << "no private CUPS server (CUPS_TEST_OUT)";
  if (geteuid() != 0) GTEST_SKIP() << "starting a cupsd needs root";
  const std::string dir = "/tmp/kv-dying-" + std::to_string(getpid());
  std::optional<std::string> env = ServerScript(dir, "start");
  ASSERT_TRUE(env) << "could not start a second test server in " << dir;
  struct StopServer {
    std::string dir;
    ~StopServer() { ServerScript(dir, "stop"); }
  } stopAtEnd{dir};
  ScopedEnv server("CUPS_SERVER", ExportedValue(*env, "CUPS_SERVER"));
  ScopedEnv root("CUPS_SERVERROOT", ExportedValue(*env, "CUPS_SERVERROOT"));
  kvtest::ScopedScriptedUi ui;

  DriverState &d = Driver();
  d.Settings = TDriverSettings{};
  SetFixedDefaults(d.Settings);
  d.Settings.DitherMethod = 1;
  d.Settings.PrinterIndex = -1;  // the second server's default, its only queue

  bool stopped = false;
  std::int32_t rowsPrinted = 0;
  std::string statusText;
  std::int32_t bytesSent = 0;
  double closeSeconds = 0;
  // libcups reads CUPS_SERVER once per thread: a new thread sees this test's.
  std::thread job([&] {
    ASSERT_FALSE(PreparePrintJob(100, 100, 2000, 4000, 1, "dying server"));
    ASSERT_EQ(OpenPrinter(), 0) << (ui->messages.empty() ? "" : ui->messages.back());
    ASSERT_FALSE(StartDoc("dying server"));
    std::uint8_t px[100];
    std::fill(std::begin(px), std::end(px), 255);
    for (std::int32_t pass = 1; pass <= 4 && !stopped; ++pass) {
      StartPage(pass);
      for (std::int32_t row = 0; row < 4000; ++row) {
        if (pass == 1 && row == 10) {
          ASSERT_GT(d.JobRecord.BytesSent, 0);
          ASSERT_TRUE(ServerScript(dir, "stop")) << "could not stop the second server";
        }
        ASSERT_FALSE(PrintRow(px, px, px, px, 100, -1));
        if (PrintRow(px, px, px, px, 100, row)) {
          stopped = true;
          break;
        }
        ++rowsPrinted;
      }
    }
    statusText = GetShortString(d.JobRecord.StatusText);
    bytesSent = d.JobRecord.BytesSent;
    auto t0 = std::chrono::steady_clock::now();
    EndPage();
    EndDoc();
    ClosePrinter();
    FinalizePrintJob();
    closeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  });
  job.join();
  d.Settings = TDriverSettings{};
  d.JobRecord = TJobRecord{};

  EXPECT_TRUE(stopped) << "every one of " << rowsPrinted << " rows claimed success";
  EXPECT_GE(rowsPrinted, 10);
  EXPECT_EQ(statusText, "Print Error Detected!");
  EXPECT_GT(bytesSent, 0);
  EXPECT_LT(closeSeconds, 20.0) << "closing a job on a dead server must not wait for it";
  EXPECT_EQ(d.Job.Engine, nullptr);
}

}  // namespace
}  // namespace kv
