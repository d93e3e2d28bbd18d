// Peak memory of a whole job against its length: the same job printed with
// 8 times as many rows must not take more memory. Each job runs in a child
// process so its peak resident size (ru_maxrss) is its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"

namespace {

// Prints a gradient job of `rows` output rows per pass to /dev/null and
// returns the child's peak resident size in kilobytes (0 on failure).
long PeakKilobytesOfJob(int rows) {
  const pid_t pid = ::fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    auto &d = kv::Driver();
    d.Settings = TDriverSettings{};
    kv::SetFixedDefaults(d.Settings);
    kv::SetShortString(d.Settings.OutputFile, "/dev/null");
    d.CachedLutDisabled = true;
    const int width = 2400, dots = 4800;
    if (kv::PreparePrintJob(width, rows / 2, dots, rows, 1, "memory")) ::_exit(2);
    if (kv::OpenPrinter() != 0) ::_exit(3);
    kv::StartDoc("memory");
    std::vector<std::uint8_t> b(width), g(width), r(width), x(width);
    for (int pass = 1; pass <= 4; ++pass) {
      kv::StartPage(pass);
      for (int y = 0; y < rows; ++y) {
        if (y % 2 == 0) {
          for (int i = 0; i < width; ++i) {
            b[i] = static_cast<std::uint8_t>(i * 255 / width);
            g[i] = static_cast<std::uint8_t>(y * 255 / rows);
            r[i] = static_cast<std::uint8_t>((i + y) % 256);
          }
          if (kv::PrintRow(b.data(), g.data(), r.data(), x.data(), width, -1)) ::_exit(4);
        }
        if (kv::PrintRow(nullptr, nullptr, nullptr, nullptr, width, y)) ::_exit(5);
      }
      kv::EndPage();
    }
    kv::EndDoc();
    kv::ClosePrinter();
    kv::FinalizePrintJob();
    ::_exit(0);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return 0;
  return usage.ru_maxrss;
}

void BM_JobPeakMemory(benchmark::State &state) {
  long shortJob = 0, longJob = 0;
  for (auto _ : state) {
    shortJob = PeakKilobytesOfJob(500);
    longJob = PeakKilobytesOfJob(4000);
  }
  if (shortJob == 0 || longJob == 0) {
    state.SkipWithError("a job failed");
    return;
  }
  state.counters["peak_kB_500_rows"] = static_cast<double>(shortJob);
  state.counters["peak_kB_4000_rows"] = static_cast<double>(longJob);
  // 1.0 = no growth with the job's length.
  state.counters["x_growth"] = static_cast<double>(longJob) / static_cast<double>(shortJob);
}
BENCHMARK(BM_JobPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
