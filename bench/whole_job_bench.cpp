// Whole jobs as a user runs them: `kvhost print` of a 320 mm x 1 m image at
// 600 dpi (7,560 x 23,622 pixels, an uncompressed RGB TIFF with a smooth
// picture and noise) through the bundled sample profile, four ribbon passes,
// into a spool file; against LittleCMS's `tificc` converting the same image
// from sRGB to CMYK (Ghostscript's default CMYK profile) in the same run.
// Each program runs in a child process with an argument vector; the best of
// two interleaved rounds counts.
//
// Counters: x_tificc = our wall time over tificc's (targets: below 1 on every
// core, at most 2 under taskset -c 0,1); diffusion_over_screens (target: at
// most 1.5); peak_MB, the child's peak resident size. KV_BENCH_JOB_ROWS sets
// a shorter image for a quick look.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/lcms_cmyk_anchor.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kWidth = 7560;  // 320 mm at 600 dpi

std::uint32_t JobRows() {
  const char *rows = std::getenv("KV_BENCH_JOB_ROWS");
  const long n = rows != nullptr ? std::strtol(rows, nullptr, 10) : 0;
  return n > 0 && n <= 100000 ? static_cast<std::uint32_t>(n) : 23622;  // 1 m
}

fs::path Scratch() {
  const char *tmp = std::getenv("TMPDIR");
  fs::path dir = fs::path(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") / "kv-bench-job";
  fs::create_directories(dir);
  return dir;
}

// Writes the test image once per size; returns its path (empty on failure).
std::string TestImage(std::uint32_t rows) {
  const fs::path path = Scratch() / ("job-" + std::to_string(rows) + ".tif");
  std::error_code ec;
  const auto want = std::uintmax_t{kWidth} * 3 * rows;
  if (fs::exists(path, ec) && fs::file_size(path, ec) > want) return path.string();
  TIFF *t = TIFFOpen(path.c_str(), "w");
  if (t == nullptr) return {};
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, rows);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
  TIFFSetField(t, TIFFTAG_XRESOLUTION, 600.0f);
  TIFFSetField(t, TIFFTAG_YRESOLUTION, 600.0f);
  TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  std::vector<std::uint8_t> row(kWidth * 3);
  std::uint32_t seed = 1;
  bool ok = true;
  for (std::uint32_t y = 0; y < rows && ok; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 27) - 16;
      auto clamp = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
      row[x * 3] = clamp(static_cast<int>(x * 255 / kWidth) + noise);
      row[x * 3 + 1] = clamp(static_cast<int>(y * 255 / rows) + noise);
      row[x * 3 + 2] = clamp(static_cast<int>((x + y) % 512 / 2) + noise);
    }
    ok = TIFFWriteScanline(t, row.data(), y, 0) >= 0;
  }
  TIFFClose(t);
  return ok ? path.string() : std::string();
}

struct Run {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;
};

Run Spawn(const std::vector<std::string> &args, const std::vector<std::string> &env) {
  std::vector<char *> argv;
  for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> envText(env);
  for (char **e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
  std::vector<char *> envp;
  for (auto &e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  Run r;
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      r.ok = true;
      r.peakKb = usage.ru_maxrss;
    }
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&io);
  return r;
}

void BM_WholeJobAgainstTificc(benchmark::State &state) {
  const std::string cmyk = kvbench::AnchorCmykProfile();
  if (cmyk.empty()) {
    state.SkipWithError("no CMYK anchor profile (Debian libgs-common)");
    return;
  }
  const std::uint32_t rows = JobRows();
  const std::string image = TestImage(rows);
  if (image.empty()) {
    state.SkipWithError("the test image could not be written");
    return;
  }
  const fs::path dir = Scratch();
  const std::string config = "XDG_CONFIG_HOME=" + (dir / "config").string();
  fs::create_directories(dir / "config");
  const std::string kvhost = KV_KVHOST_PATH;
  const std::string profile =
      (fs::path(KV_SOURCE_DIR) / "samples/profiles/TX40_CMYK_Resin_Paper_600.icc").string();
  const std::string prn = (dir / "job.prn").string(), tif = (dir / "tificc.tif").string();
  auto method = [&](int m) {
    return Spawn({kvhost, "settings", "set", "DitherMethod=" + std::to_string(m)}, {config}).ok;
  };
  auto print = [&] {
    return Spawn({kvhost, "print", image, "--profile", profile, "--out", prn}, {config});
  };
  Run tificc, screens, diffusion;
  tificc.seconds = screens.seconds = diffusion.seconds = 1e30;
  bool ok = true;
  for (auto _ : state) {
    for (int round = 0; round < 2 && ok; ++round) {
      const Run t = Spawn({"/usr/bin/tificc", "-o", cmyk, image, tif}, {});
      ok = ok && method(2);
      const Run s = print();
      ok = ok && method(0);
      const Run d = print();
      ok = ok && t.ok && s.ok && d.ok;
      if (t.seconds < tificc.seconds) tificc = t;
      if (s.seconds < screens.seconds) screens = s;
      if (d.seconds < diffusion.seconds) diffusion = d;
    }
    state.SetIterationTime(screens.seconds);
  }
  std::error_code ec;
  fs::remove(prn, ec);
  fs::remove(tif, ec);
  if (!ok) {
    state.SkipWithError("a job or tificc failed");
    return;
  }
  state.counters["rows"] = rows;
  state.counters["tificc_s"] = tificc.seconds;
  state.counters["screens_s"] = screens.seconds;
  state.counters["diffusion_s"] = diffusion.seconds;
  state.counters["x_tificc_screens"] = screens.seconds / tificc.seconds;
  state.counters["x_tificc_diffusion"] = diffusion.seconds / tificc.seconds;
  state.counters["diffusion_over_screens"] = diffusion.seconds / screens.seconds;
  state.counters["peak_MB"] =
      static_cast<double>(std::max(screens.peakKb, diffusion.peakKb)) / 1024;
}
BENCHMARK(BM_WholeJobAgainstTificc)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
