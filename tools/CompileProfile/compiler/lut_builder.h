#pragma once
// Fills the 65 x 65 x 65 separation table: every node's Jab colour is taken
// to media-relative L*a*b* through the profile's media viewing model and
// separated by the solver. Columns of constant a and b are independent and
// are shared out among threads; within a column each node starts from its
// lighter neighbour's separation, so the result does not depend on the
// number of threads.
#include <atomic>
#include <functional>
#include <memory>

#include "Drivers/Gamut/colour/cam/model_state.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "tools/CompileProfile/compiler/separation_solver.h"

namespace kv::compiler {

struct LutBuildStats {
  std::size_t printable = 0;  // nodes whose colour the printer reaches
  double maxInGamutDeltaE = 0.0;
};

// Jab of node (ia, ib, iJ).
gamut::Jab LutNodeJab(int ia, int ib, int iJ);

// Ink bytes of a separation in table order (Black, Cyan, Magenta, Yellow,
// Orange, Green): amounts rounded to 0..255, no orange or green.
gamut::SixInks SeparationToNode(const Separation &s);

// Separates one column (ia, ib) from iJ = 64 down to 0 into nodes[iJ].
void SeparateLutColumn(const SeparationSolver &solver, const gamut::ModelState &media, int ia,
                       int ib, std::array<Separation, gamut::kLutGridSize> &nodes);

// Column steps a draft table may take (every 1st, 2nd, 4th or 8th column
// in a and in b).
inline constexpr int kMaxDraftStep = 8;

// threads 0 = as many as the machine has. progress (may be empty) is called
// from the calling thread with the fraction done. A columnStep above 1 makes
// a draft: only every columnStep-th column in a and b is separated and the
// columns between are interpolated from them (bilinearly, per ink), for a
// quick look at a model while it is being worked on. Steps other than 1, 2,
// 4 and 8 count as 1.
std::unique_ptr<gamut::TSeparationLut> BuildSeparationLut(
    const SeparationSolver &solver, const gamut::ModelState &media, int threads,
    const std::function<void(double)> &progress, LutBuildStats *stats = nullptr,
    int columnStep = 1);

}  // namespace kv::compiler
