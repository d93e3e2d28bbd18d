#pragma once
// The per-ink tables a compiled profile carries besides its separation:
//
// Output curves (section "Curves"), when the model asks for linearising:
// each ink's curve makes the colour difference from the paper grow in
// proportion to the ink amount, so ramps and direct-ink prints come out even.
//
// Black generation tables (section "Black Generation"): a common darkness
// scale, 255/100 per unit of media-relative L* below the paper. "KR_TO_L"
// gives the darkness of an amount of black, "CR_TO_L" ("MR_TO_L", "YR_TO_L")
// the darkness of the neutral grey of cyan, magenta and yellow that uses that
// amount of cyan (magenta, yellow); the "L_TO_..." tables map back. The
// driver's black generation thus lays down, in place of black, the grey of
// cyan, magenta and yellow that matches the black's lightness.
#include <array>

#include "Drivers/Gamut/colour/blackgen/blackgen_state.h"
#include "tools/CompileProfile/compiler/separation_model.h"
#include "tools/CompileProfile/compiler/separation_solver.h"

namespace kv::compiler {

// Curves for K, C, M, Y from the raw printer (no curves applied).
SeparationCurves LinearisationCurves(const PrinterModel &model);

using BlackGenTables = std::array<gamut::Table256, gamut::kBlackGenTableCount>;

// From the separation model (with the curves the profile will carry).
// greyBalance, when not null, receives for every darkness 0..255 the
// cyan, magenta and yellow amounts (0..1) of the matching grey.
BlackGenTables MakeBlackGenTables(const SeparationSolver &solver,
                                  std::array<std::array<double, 3>, 256> *greyBalance = nullptr);

// Media-relative L* of a darkness of the common scale.
inline double LightnessOfDarkness(double d) {
  return 100.0 - d / 2.55;
}

}  // namespace kv::compiler
