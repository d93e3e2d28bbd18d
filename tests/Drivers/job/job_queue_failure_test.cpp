// A job whose print server dies in the middle: the row call that meets the
// broken connection stops the job, the status text says so, and closing the
// job neither hangs nor leaks. The server is a second private cupsd of this
// test's own, so the shared test server survives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"
#include "support/cups_capture.h"
#include "support/scripted_ui.h"

namespace kv {
namespace {

TEST(JobOnDyingServer, RowCallStopsTheJobAndClosingDoesNotHang) {
  if (kvtest::CaptureFolder().empty()) GTEST_SKIP() << "no private CUPS server (CUPS_TEST_OUT)";
  if (geteuid() != 0) GTEST_SKIP() << "starting a cupsd needs root";
  kvtest::PrivateCupsServer second("/tmp/kv-dying-" + std::to_string(getpid()), "dyingq");
  ASSERT_TRUE(second.Running()) << "could not start a second test server";
  kvtest::ScopedEnv server("CUPS_SERVER", second.Server());
  kvtest::ScopedEnv root("CUPS_SERVERROOT", second.ServerRoot());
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
          ASSERT_TRUE(second.Stop()) << "could not stop the second server";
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
