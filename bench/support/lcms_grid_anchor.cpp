/*
 * Times LittleCMS converting a whole RGB grid to Lab and also reports that figure as a benchmark.
 * The first caller pays for the measurement; later calls return the stored number.
 */
#include "support/lcms_grid_anchor.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace kvbench {

double LcmsGridSeconds() {
  static const double seconds = [] {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // These flags keep LittleCMS from collapsing the pipeline into a table or reusing the previous
    // pixel's result.
    cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL,
                                         cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    std::vector<std::uint8_t> rgb(3 * kGridNodes);
    std::size_t p = 0;
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j)
        for (int k = 0; k < kGrid; ++k) {
          // Index 63 gives 252 and index 64 gives 255, since 256 would wrap to 0 in a byte.
          rgb[p++] = static_cast<std::uint8_t>(NodeByte(i));
          rgb[p++] = static_cast<std::uint8_t>(NodeByte(j));
          rgb[p++] = static_cast<std::uint8_t>(NodeByte(k));
        }
    std::vector<cmsCIELab> out(kGridNodes);
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
      const auto start = std::chrono::steady_clock::now();
      // One pixel per call, so the call overhead counts for every node.
      for (int n = 0; n < kGridNodes; ++n) cmsDoTransform(t, &rgb[3 * n], &out[n], 1);
      benchmark::DoNotOptimize(out.data());
      best = std::min(
          best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return best;
  }();
  return seconds;
}

namespace {

void BM_LcmsSrgbToLab_JobGrid(benchmark::State &state) {
  // Manual time reports the stored seconds, not this loop's own duration, so one iteration is
  // enough.
  for (auto _ : state) state.SetIterationTime(LcmsGridSeconds());
  state.counters["grid_ms"] = LcmsGridSeconds() * 1e3;
  state.SetItemsProcessed(state.iterations() * kGridNodes);
}
BENCHMARK(BM_LcmsSrgbToLab_JobGrid)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvbench
