// The colour engine's conversions at the rate a job table needs them: one
// call per node of the 65 x 65 x 65 grid, RGB or Lab. Anchor: LittleCMS's
// sRGB-to-Lab transform evaluated per colour (no precalculated table) on the
// same nodes; the counter "x_lcms" is our time over the anchor's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "support/lcms_grid_anchor.h"

namespace {

using kvbench::LcmsGridSeconds;

using namespace kv::gamut;
using Clock = std::chrono::steady_clock;

using kvbench::kGrid;
using kvbench::NodeByte;
constexpr int kNodes = kvbench::kGridNodes;

// Converts grid planes [i0, i1) and returns a checksum so nothing is elided.
double RgbPlanes(const ModelState &s, int i0, int i1) {
  double sum = 0;
  for (int i = i0; i < i1; ++i)
    for (int j = 0; j < kGrid; ++j)
      for (int k = 0; k < kGrid; ++k) {
        const Jab jab = RGBToJab(s, NodeByte(i), NodeByte(j), NodeByte(k));
        sum += NeutraliseDisplayBlack(s, jab).a;
      }
  return sum;
}

double LabPlanes(const ModelState &s, int i0, int i1) {
  double sum = 0;
  for (int i = i0; i < i1; ++i)
    for (int j = 0; j < kGrid; ++j)
      for (int k = 0; k < kGrid; ++k)
        sum += LabToJab(s, {double(i * 100 / 64), 4.0 * j - 128, 4.0 * k - 128}).b;
  return sum;
}

// One whole grid on `threads` threads, each taking interleaved planes.
template <double (*Planes)(const ModelState &, int, int)>
void WholeGrid(benchmark::State &state) {
  const ModelState &s = ColourEngine().models;
  const int threads = static_cast<int>(state.range(0));
  LcmsGridSeconds();
  const auto start = Clock::now();
  for (auto _ : state) {
    std::vector<double> sums(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        for (int i = t; i < kGrid; i += threads) sums[t] += Planes(s, i, i + 1);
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

void BM_RGBToJab_JobGrid(benchmark::State &state) {
  WholeGrid<RgbPlanes>(state);
}
void BM_LabToJab_JobGrid(benchmark::State &state) {
  WholeGrid<LabPlanes>(state);
}

void BM_CamForward(benchmark::State &state) {
  const ModelState &s = ColourEngine().models;
  double x = 0.1;
  for (auto _ : state) {
    x = x > 0.9 ? 0.1 : x + 0.001;
    benchmark::DoNotOptimize(CamForward(s.MediaModel, {x, 0.8 * x, 0.5}));
  }
}

void BM_CamInverse(benchmark::State &state) {
  const ModelState &s = ColourEngine().models;
  double a = -60;
  for (auto _ : state) {
    a = a > 60 ? -60 : a + 0.1;
    benchmark::DoNotOptimize(CamInverse(s.MediaModel, {55, a, 20}));
  }
}

void BM_JabToRGB(benchmark::State &state) {
  const ModelState &s = ColourEngine().models;
  double a = -60;
  for (auto _ : state) {
    a = a > 60 ? -60 : a + 0.1;
    benchmark::DoNotOptimize(JabToRGB(s, {55, a, 20}));
  }
}

const int kMaxThreads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

BENCHMARK(BM_RGBToJab_JobGrid)
    ->Arg(1)
    ->Arg(2)
    ->Arg(kMaxThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LabToJab_JobGrid)
    ->Arg(1)
    ->Arg(2)
    ->Arg(kMaxThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CamForward);
BENCHMARK(BM_CamInverse);
BENCHMARK(BM_JabToRGB);

}  // namespace
