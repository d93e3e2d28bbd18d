/*
 * Builds the separation table column by column: a node index becomes a Jab colour, then a Lab
 * target, then ink amounts from the solver, then bytes in the table. Worker threads draw columns
 * from a shared atomic counter and merge their statistics under a mutex. A draft fills its skipped
 * columns afterwards, which needs every worker to have finished.
 */
#include "tools/CompileProfile/compiler/lut_builder.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/print_core/common/rounding.h"

namespace kv::compiler {

// J runs from 0 to 100 over iJ 0..64, and a and b from -180 to 180, with index 32 as neutral: ia =
// 40 gives a = 45.
gamut::Jab LutNodeJab(int ia, int ib, int iJ) {
  return {1.5625 * iJ, 5.625 * (ia - 32), 5.625 * (ib - 32)};
}

gamut::SixInks SeparationToNode(const Separation &s) {
  gamut::SixInks n{};
  for (int i = 0; i < kSeparationInks; ++i)
    n[i] = std::clamp(RoundToInt32(255.0 * s.inks[i]), 0, 255);
  return n;
}

void SeparateLutColumn(const SeparationSolver &solver, const gamut::ModelState &media, int ia,
                       int ib, std::array<Separation, gamut::kLutGridSize> &nodes) {
  const InkAmounts *hint = nullptr;
  // The hint points into nodes itself; that is sound because each step writes only the next darker
  // node. The lightest node starts without one.
  for (int iJ = gamut::kLutGridMax; iJ >= 0; --iJ) {
    gamut::Lab lab = gamut::JabToLab(media, LutNodeJab(ia, ib, iJ));
    Vec3 target{lab.L, lab.a, lab.b};
    // The corners of the grid lie far outside any real colour; what the
    // appearance model makes of them is only a direction to clamp toward.
    for (double &v : target)
      if (!std::isfinite(v)) v = 0.0;
    // The clamp comes after the finite check because std::clamp passes a NaN through.
    target[0] = std::clamp(target[0], -50.0, 150.0);
    target[1] = std::clamp(target[1], -500.0, 500.0);
    target[2] = std::clamp(target[2], -500.0, 500.0);
    nodes[iJ] = solver.Separate(target, hint);
    hint = &nodes[iJ].inks;
  }
}

std::unique_ptr<gamut::TSeparationLut> BuildSeparationLut(
    const SeparationSolver &solver, const gamut::ModelState &media, int threads,
    const std::function<void(double)> &progress, LutBuildStats *stats, int columnStep) {
  auto lut = gamut::MakeSeparationLut();
  // The step must divide 64 so that the last separated column lies on the grid's edge: 8 gives 9
  // per axis, ending at 64, while 3 would end at 63.
  if (columnStep != 2 && columnStep != 4 && columnStep != kMaxDraftStep) columnStep = 1;
  const int perAxis = gamut::kLutGridMax / columnStep + 1;
  const int kColumns = perAxis * perAxis;
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::min(threads, kColumns);

  std::atomic<int> next{0}, done{0};
  std::mutex statsMutex;
  LutBuildStats total;
  auto worker = [&](bool reporter) {
    LutBuildStats local;
    std::array<Separation, gamut::kLutGridSize> nodes;
    for (int col = next++; col < kColumns; col = next++) {
      // With step 8, column 10 is row 1, place 1 of 9, hence ia = 8 and ib = 8.
      int ia = col / perAxis * columnStep, ib = col % perAxis * columnStep;
      SeparateLutColumn(solver, media, ia, ib, nodes);
      // Each column owns its own nodes: no two threads write the same bytes.
      for (int iJ = 0; iJ < gamut::kLutGridSize; ++iJ) {
        lut->SetNode(ia, ib, iJ, SeparationToNode(nodes[iJ]));
        if (nodes[iJ].deltaE < kInGamutDeltaE) {
          ++local.printable;
          local.maxInGamutDeltaE = std::max(local.maxInGamutDeltaE, nodes[iJ].deltaE);
        }
      }
      ++done;
      if (reporter && progress) progress(static_cast<double>(done.load()) / kColumns);
    }
    std::lock_guard<std::mutex> lock(statsMutex);
    total.printable += local.printable;
    total.maxInGamutDeltaE = std::max(total.maxInGamutDeltaE, local.maxInGamutDeltaE);
  };
  std::vector<std::jthread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker, false);
  worker(true);  // the calling thread works too, and reports
  // Destroying a jthread joins it, so all columns and the totals are complete before they are read
  // below.
  pool.clear();
  if (columnStep > 1) {
    for (int ia = 0; ia < gamut::kLutGridSize; ++ia)
      for (int ib = 0; ib < gamut::kLutGridSize; ++ib) {
        if (ia % columnStep == 0 && ib % columnStep == 0) continue;
        // With step 8, ia = 10 lies between 8 and 16 with fa = 0.25. At ia = 64 both neighbours
        // are 64 and fa is 0.
        int a0 = ia / columnStep * columnStep, b0 = ib / columnStep * columnStep;
        int a1 = std::min(a0 + columnStep, gamut::kLutGridMax);
        int b1 = std::min(b0 + columnStep, gamut::kLutGridMax);
        double fa = static_cast<double>(ia - a0) / columnStep;
        double fb = static_cast<double>(ib - b0) / columnStep;
        for (int iJ = 0; iJ < gamut::kLutGridSize; ++iJ) {
          gamut::SixInks inks{};
          for (int k = 0; k < gamut::kLutInkCount; ++k) {
            double v = (1 - fa) * (1 - fb) * lut->Node(a0, b0, iJ)[k] +
                       fa * (1 - fb) * lut->Node(a1, b0, iJ)[k] +
                       (1 - fa) * fb * lut->Node(a0, b1, iJ)[k] +
                       fa * fb * lut->Node(a1, b1, iJ)[k];
            // The four weights sum to 1, so the result stays within the range of its corner values
            // and needs no clamp.
            inks[k] = RoundToInt32(v);
          }
          lut->SetNode(ia, ib, iJ, inks);
        }
      }
  }
  if (progress) progress(1.0);
  // In a draft the statistics cover the separated columns only, not the interpolated ones.
  if (stats) *stats = total;
  return lut;
}

}  // namespace kv::compiler
