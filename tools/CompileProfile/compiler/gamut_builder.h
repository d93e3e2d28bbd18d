#pragma once
// The printer's gamut boundary descriptor, from the forward model: colours
// of a dense grid over every ink combination the table may use go into the
// segment maxima (GamutAddPoint), the empty segments are filled (columns,
// then rows), and the black lightness is that of the darkest printable colour.
#include "Drivers/Gamut/colour/cam/model_state.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "tools/CompileProfile/compiler/separation_solver.h"

namespace kv::compiler {

// Grid steps per ink for the gamut samples (17^4 combinations before the
// ink limit).
inline constexpr int kGamutSampleSteps = 16;

struct PrinterGamut {
  gamut::TGamutDescriptor descriptor;
  double blackJ = 0.0;  // J of the darkest printable colour
  Separation darkest;   // its separation and media-relative Lab
};

PrinterGamut BuildPrinterGamut(const SeparationSolver &solver, const gamut::ModelState &media);

}  // namespace kv::compiler
