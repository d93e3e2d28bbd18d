// Gamut mapping at the rate a job table needs it: GmaMapColour once per node
// of the 65 x 65 x 65 grid (display RGB nodes, converted to Jab beforehand),
// single-threaded and on all cores, both compression methods. Anchor:
// LittleCMS's sRGB-to-Lab transform evaluated per colour (no precalculated
// table) on the same nodes; the counter "x_lcms" is our time over the anchor's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_fill.h"
#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "support/lcms_grid_anchor.h"

namespace {

using kvbench::LcmsGridSeconds;

using namespace kv::gamut;
using Clock = std::chrono::steady_clock;

using kvbench::kGrid;
using kvbench::NodeByte;
constexpr int kNodes = kvbench::kGridNodes;

// A printer-like gamut: the display's, with 70 % of its chroma and its
// lightness squeezed into 18 ... 96.
struct Setup {
  // A copy of the engine's gamuts, so the constructor rewrites DestGamut and DestBlackJ here and
  // not in the engine's own state.
  std::unique_ptr<GamutState> gamuts = std::make_unique<GamutState>(ColourEngine().gamuts);
  TGmaRecord gma{};
  std::vector<Jab> nodes;

  Setup() {
    GmaSetDefaults(gma);
    GamutState &g = *gamuts;
    GamutResetCells(g.DestGamut, 5);
    const ModelState &m = ColourEngine().models;
    // Walks the six faces of the RGB cube. 255 is 17 steps of 15, so both ends are hit exactly: 18
    // x 18 samples per face, with the cube's edges visited more than once.
    for (int x = 0; x <= 255; x += 15)
      for (int y = 0; y <= 255; y += 15)
        for (const std::array<int, 3> &c :
             {std::array{x, y, 0}, std::array{x, y, 255}, std::array{x, 0, y},
              std::array{x, 255, y}, std::array{0, x, y}, std::array{255, x, y}}) {
          const Jab j = NeutraliseDisplayBlack(m, RGBToJab(m, c[0], c[1], c[2]));
          // J = 0 lands on 18 and J = 100 on 18 + 78 = 96, the same limits that DestBlackJ and
          // GamutFillAll are given below.
          GamutAddPoint(g.DestGamut, 18 + 0.78 * j.J, 0.7 * j.a, 0.7 * j.b);
        }
    g.DestBlackJ = 18;
    GamutFillAll(g.DestGamut, 96, 18);
    // Runs last on the gamuts, since it is handed g and the destination must already have its
    // points, black level and fill.
    GmaMapSourceGamut(gma, true, g);
    nodes.reserve(kNodes);
    // Converted here so that the timed loop measures mapping alone.
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j)
        for (int k = 0; k < kGrid; ++k)
          nodes.push_back(
              NeutraliseDisplayBlack(m, RGBToJab(m, NodeByte(i), NodeByte(j), NodeByte(k))));
  }
};

const Setup &TheSetup() {
  static const Setup s;
  return s;
}

// Maps every step-th node starting at from. GmaMapColour changes its arguments in place, so each
// node is copied first and the shared list stays intact for the next pass. The sum gives the
// results a use.
double MapRange(const GmaContext &ctx, const std::vector<Jab> &nodes, std::size_t from,
                std::size_t to, std::size_t step) {
  double sum = 0;
  for (std::size_t n = from; n < to; n += step) {
    Jab c = nodes[n];
    GmaMapColour(ctx, c.J, c.a, c.b);
    sum += c.J + c.a;
  }
  return sum;
}

// range(0): threads; range(1): Method.
void BM_GmaMapColour_JobGrid(benchmark::State &state) {
  const Setup &s = TheSetup();
  // A copy, so choosing the Method does not alter the Setup that later runs share.
  TGmaRecord gma = s.gma;
  gma.Method = static_cast<std::int32_t>(state.range(1));
  const GmaContext ctx{gma, *s.gamuts, true};
  const int threads = static_cast<int>(state.range(0));
  // Called ahead of the clock, so that any work its first call does stays out of the measured
  // interval.
  LcmsGridSeconds();
  const auto start = Clock::now();
  for (auto _ : state) {
    std::vector<double> sums(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&, t] { sums[t] = MapRange(ctx, s.nodes, t, s.nodes.size(), threads); });
    for (auto &th : pool) th.join();
    benchmark::DoNotOptimize(sums.data());
  }
  // Wall time per pass, including starting and joining the threads.
  const double perGrid =
      std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
  state.counters["grid_ms"] = perGrid * 1e3;
  // Multiplied by threads to give the time one thread spends per colour: 100 ms per grid on 4
  // threads is about 364 ns x 4 = 1,457 ns.
  state.counters["ns_per_colour"] = perGrid * 1e9 / kNodes * threads;
  state.counters["x_lcms"] = perGrid / LcmsGridSeconds();
  state.SetItemsProcessed(state.iterations() * kNodes);
}

void BM_GamutRayDistance(benchmark::State &state) {
  const Setup &s = TheSetup();
  double hue = -3;
  for (auto _ : state) {
    // Sweeps the hue from -3 to just past 3 and starts again, so successive calls do not repeat
    // one direction.
    hue = hue > 3 ? -3 : hue + 0.01;
    benchmark::DoNotOptimize(
        GamutRayDistance(s.gamuts->DestGamut, hue, 0.2, 40, 50, s.gamuts->DestBlackJ));
  }
}

void ThreadArgs(benchmark::internal::Benchmark *b) {
  // hardware_concurrency may return 0 when the count is unknown; max turns that into 1.
  const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int method : {0, 1}) {
    b->Args({1, method});
    b->Args({2, method});
    // With one or two cores this case would repeat a run above.
    if (all > 2) b->Args({all, method});
  }
}

}  // namespace

BENCHMARK(BM_GmaMapColour_JobGrid)->Apply(ThreadArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GamutRayDistance);
