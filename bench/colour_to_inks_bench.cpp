// ColourToInks at the rate a job needs it: per colour (RGB and Lab, gamut
// mapping on and off), and over all 274,625 nodes of a job table on one
// thread, two threads and all cores. The profile is the bundled sample when
// one with a compiled table is present in samples/profiles/, else a synthetic
// profile written to the temporary folder (a printer gamut smaller than the
// display's, so the mapping has work to do, and a table of varying inks).
// Anchor: LittleCMS's sRGB-to-Lab transform evaluated per colour (no
// precalculated table) over the same grid; "x_lcms" is our time over it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "Drivers/Gamut/colour/gamut/gamut_fill.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/profile/colour_to_inks.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "support/lcms_grid_anchor.h"

namespace {

using kvbench::LcmsGridSeconds;

using namespace kv::gamut;
using Clock = std::chrono::steady_clock;

using kvbench::kGrid;
using kvbench::NodeByte;
constexpr int kNodes = kvbench::kGridNodes;

// A profile whose printer gamut is the display's shrunk toward mid-grey.
std::filesystem::path WriteSyntheticProfile() {
  const auto dir = std::filesystem::temp_directory_path() / "kv-bench-profile";
  std::filesystem::create_directories(dir);
  const auto path = dir / "synthetic.icc";

  TGamutDescriptor printer;
  GamutReset(printer, 5);
  const ModelState &m = ColourEngine().models;
  for (int j = 0; j <= 32; ++j)
    for (int i = 0; i <= 32; ++i) {
      const int x = j * 255 / 32, y = i * 255 / 32;
      const int faces[6][3] = {{x, y, 0},   {x, y, 255}, {x, 0, y},
                               {x, 255, y}, {0, x, y},   {255, x, y}};
      for (const auto &f : faces) {
        Jab jab = NeutraliseDisplayBlack(m, RGBToJab(m, f[0], f[1], f[2]));
        GamutAddPoint(printer, 12 + 0.8 * jab.J, 0.7 * jab.a, 0.7 * jab.b);
      }
    }
  GamutFillAll(printer, 100.0, 12.0);
  kv::ini::IniFile doc;
  doc.WriteString("GMA_0", "DESC", "Bench");
  GamutSaveToProfile(doc, printer, 12.0);
  doc.Save(path);

  auto lut = MakeSeparationLut();
  for (int ia = 0; ia < kGrid; ++ia)
    for (int ib = 0; ib < kGrid; ++ib)
      for (int iJ = 0; iJ < kGrid; ++iJ) {
        const int dark = 255 - 4 * iJ;
        lut->SetNode(ia, ib, iJ,
                     {dark / 2, dark + 2 * (32 - ia), dark + 2 * (ia - 32) + (ib - 32),
                      dark + 3 * (ib - 32), std::max(0, ia - 32) * 4, std::max(0, 32 - ib) * 4});
      }
  WriteSeparationLut(dir / "synthetic.LUT", *lut);
  return path;
}

std::filesystem::path SampleProfile() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(KV_SOURCE_DIR) / "samples/profiles";
  for (const auto &e : std::filesystem::directory_iterator(folder, ec)) {
    if (e.path().extension() != ".icc") continue;
    if (!ProfileTablePath(e.path(), kv::ini::IniFile::Load(e.path())).empty()) return e.path();
  }
  return {};
}

// Loads the profile once for all benchmarks, with its table and "GMA_0".
void Prepare() {
  static const bool done = [] {
    std::filesystem::path profile = SampleProfile();
    const bool sample = !profile.empty();
    if (!sample) profile = WriteSyntheticProfile();
    LoadProfile(profile.string(), true, 0);
    std::fprintf(stderr, "colour_to_inks_bench: %s profile %s%s\n", sample ? "sample" : "synthetic",
                 profile.c_str(),
                 ColourEngine().profile.CurrentLut ? "" : " (NO TABLE: results meaningless)");
    return true;
  }();
  (void)done;
}

void SetMapping(bool on) {
  TGmaRecord gma = ColourEngine().gma.CurrentGma;
  gma.Disabled = on ? 0 : 1;
  SetCurrentGma(gma);
}

// One colour per iteration, walking the grid so every region is visited.
void PerColour(benchmark::State &state, bool isLab, bool mapping) {
  Prepare();
  SetMapping(mapping);
  int n = 0;
  for (auto _ : state) {
    const int i = n / (kGrid * kGrid), j = (n / kGrid) % kGrid, k = n % kGrid;
    n = (n + 4229) % kNodes;  // a stride coprime to the grid size
    if (isLab)
      benchmark::DoNotOptimize(ColourToInks(i * 100 / 64, 4 * j - 128, 4 * k - 128, true));
    else
      benchmark::DoNotOptimize(ColourToInks(NodeByte(i), NodeByte(j), NodeByte(k), false));
  }
  state.SetItemsProcessed(state.iterations());
  SetMapping(true);
}

void BM_ColourToInks_Rgb_Mapped(benchmark::State &s) {
  PerColour(s, false, true);
}
void BM_ColourToInks_Rgb_Unmapped(benchmark::State &s) {
  PerColour(s, false, false);
}
void BM_ColourToInks_Lab_Mapped(benchmark::State &s) {
  PerColour(s, true, true);
}
void BM_ColourToInks_Lab_Unmapped(benchmark::State &s) {
  PerColour(s, true, false);
}

// Every node of a job table, as the table builder evaluates them, planes
// interleaved over the threads.
void JobGrid(benchmark::State &state, bool isLab) {
  Prepare();
  SetMapping(true);
  LcmsGridSeconds();
  const ColourEngineState &engine = ColourEngine();
  const int threads = static_cast<int>(state.range(0));
  const auto start = Clock::now();
  for (auto _ : state) {
    std::vector<long> sums(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        long sum = 0;
        for (int i = t; i < kGrid; i += threads)
          for (int j = 0; j < kGrid; ++j)
            for (int k = 0; k < kGrid; ++k) {
              const SixInks inks =
                  isLab ? ColourToInks(engine, i * 100 / 64, 4 * j - 128, 4 * k - 128, true)
                        : ColourToInks(engine, NodeByte(i), NodeByte(j), NodeByte(k), false);
              sum += inks[0] + inks[1];
            }
        sums[t] = sum;
      });
    for (auto &th : pool) th.join();
    benchmark::DoNotOptimize(sums.data());
  }
  const double perGrid =
      std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
  state.counters["grid_ms"] = perGrid * 1e3;
  state.counters["x_lcms"] = perGrid / LcmsGridSeconds();
  state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_ColourToInks_JobGrid_Rgb(benchmark::State &s) {
  JobGrid(s, false);
}
void BM_ColourToInks_JobGrid_Lab(benchmark::State &s) {
  JobGrid(s, true);
}

const int kMaxThreads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

BENCHMARK(BM_ColourToInks_Rgb_Mapped);
BENCHMARK(BM_ColourToInks_Rgb_Unmapped);
BENCHMARK(BM_ColourToInks_Lab_Mapped);
BENCHMARK(BM_ColourToInks_Lab_Unmapped);
BENCHMARK(BM_ColourToInks_JobGrid_Rgb)
    ->Arg(1)
    ->Arg(2)
    ->Arg(kMaxThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ColourToInks_JobGrid_Lab)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
