// A PDF page printed at 600 dpi through the whole pipeline (drawn band by
// band, separated, halftoned and encoded for every ribbon pass, to
// /dev/null), against MuPDF's own `mutool draw` of the same page to a PNM
// file in the same run. Both report seconds per square metre of page.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "tools/artwork/artwork.h"

// POSIX leaves this declaration to the program; the child process gets the same environment.
extern char **environ;

namespace {

constexpr double kDpi = 600;
const std::string kPage = std::string(KV_SOURCE_DIR) + "/tests/tools/artwork/data/tall-1000.pdf";

// Rounds to the nearest dot: 210 mm is 4960.63 dots, and adding 0.5 before the cast gives 4961.
int Dots(double mm) {
  return static_cast<int>(mm / 25.4 * kDpi + 0.5);
}

// kIsRate divides the area by the elapsed time and kInvert turns that into time per area. Three
// runs over 0.5 square metres in 6 s give 1.5 / 6 = 0.25, shown as 4 s.
void SetPerSquareMetre(benchmark::State &state, double widthMm, double heightMm) {
  const double m2 = widthMm * heightMm / 1e6;
  state.counters["s_per_m2"] =
      benchmark::Counter(m2 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PdfThroughTheWholePipeline(benchmark::State &state) {
  const auto art = kv::artwork::Artwork::Open(kPage);
  const int width = Dots(art->widthMm()), height = Dots(art->heightMm());
  auto &d = kv::Driver();
  // The driver state is shared by the whole process, so the settings start from known values. All
  // of this setup lies outside the timed loop.
  d.Settings = TDriverSettings{};
  kv::SetFixedDefaults(d.Settings);
  kv::SetShortString(d.Settings.OutputFile, "/dev/null");
  d.CachedLutDisabled = true;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3), b(width), g(width), r(width),
      x(width);
  for (auto _ : state) {
    // A true result means failure. RibbonPasses is read only after this call.
    if (kv::PreparePrintJob(width, height, width, height, 1, "bench")) {
      state.SkipWithError("the job could not be prepared");
      return;
    }
    kv::OpenPrinter();
    kv::StartDoc("bench");
    for (int pass = 1; pass <= d.JobRecord.RibbonPasses; ++pass) {
      kv::StartPage(pass);
      // ReadRow() moves on row by row, so every pass needs a new Render(), and its cost counts
      // once per pass.
      auto rows = art->Render(width, height);
      for (int y = 0; y < height; ++y) {
        rows->ReadRow(rgb);
        // Splits the interleaved RGB row into the separate planes that PrintRow() takes, blue
        // first. Nothing is written to x here.
        for (int i = 0; i < width; ++i) {
          r[i] = rgb[i * 3];
          g[i] = rgb[i * 3 + 1];
          b[i] = rgb[i * 3 + 2];
        }
        kv::PrintRow(b.data(), g.data(), r.data(), x.data(), width, -1);
        kv::PrintRow(nullptr, nullptr, nullptr, nullptr, width, y);
      }
      kv::EndPage();
    }
    kv::EndDoc();
    kv::ClosePrinter();
    kv::FinalizePrintJob();
  }
  state.counters["passes"] = d.JobRecord.RibbonPasses;
  SetPerSquareMetre(state, art->widthMm(), art->heightMm());
}
BENCHMARK(BM_PdfThroughTheWholePipeline)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The anchor: MuPDF drawing the same page once to RGB, nothing more.
void BM_MutoolDrawToPnm(benchmark::State &state) {
  const auto art = kv::artwork::Artwork::Open(kPage);
  const std::string out =
      (std::filesystem::temp_directory_path() / ("kv-bench-" + std::to_string(getpid()) + ".pnm"))
          .string();
  // The cast matters: to_string() of the double would give "600.000000".
  const std::string dpi = std::to_string(static_cast<int>(kDpi));
  std::vector<std::string> args = {"mutool", "draw", "-q", "-r", dpi, "-o", out, kPage, "1"};
  // These pointers lead into the strings of args, which must not change from here on. The null at
  // the end marks the end of the list for posix_spawnp().
  std::vector<char *> argv;
  for (auto &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, "mutool", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("mutool is not installed (Debian: mupdf-tools)");
      return;
    }
    int status = 0;
    // Waiting inside the loop makes the child's whole run count, its start included.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("mutool draw failed");
      return;
    }
  }
  std::remove(out.c_str());
  SetPerSquareMetre(state, art->widthMm(), art->heightMm());
}
// Real time is needed because the work happens in a child process, which this process's CPU time
// would leave out.
BENCHMARK(BM_MutoolDrawToPnm)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace
