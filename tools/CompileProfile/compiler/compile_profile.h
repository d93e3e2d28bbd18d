#pragma once
// Compiling a profile: reads its "Printer Model" section, builds the model,
// and writes beside the profile its separation table ("<name>.LUT"), and
// into the profile the sections that follow from the model: "GBD",
// "WhitePoint", "BlackPoint", "Black Generation", "Curves" (when the model
// asks for linearising; otherwise the profile's own curves are honoured) and
// "Lookup Tables" / "CIECAM97LUT", and the hue shifts of the "GMA_n" sets
// the model section names. Every other line of the profile is kept.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/CompileProfile/compiler/primary_hue_shifts.h"
#include "tools/CompileProfile/model/model_fit.h"

namespace kv::compiler {

struct CompileOptions {
  int threads = 0;                       // 0: all the machine has
  std::function<void(double)> progress;  // fraction of the table done
  int draftStep = 1;                     // above 1: a draft table (see BuildSeparationLut)
};

struct CompileReport {
  bool ok = false;
  std::string error;
  std::filesystem::path lutPath;
  FitReport fit;                      // how well the model reproduces the patches
  std::size_t measuredPatches = 0;    // every patch the model was fitted from
  std::size_t unmeasuredPatches = 0;  // target patches without a measurement
  double yuleNielsen = 0.0;
  std::size_t printableNodes = 0;  // table nodes inside the printer's gamut
  double blackJ = 0.0;
  double darkestL = 0.0;
  double seconds = 0.0;
  std::vector<std::string> hueShiftSets;  // sets given the printed primaries' hue shifts
  PrimaryHues printedHues{};              // Jab hues of C, M, Y, R, G, B (when any)
};

CompileReport CompileProfile(const std::filesystem::path &profile, const CompileOptions &options);

}  // namespace kv::compiler
