#pragma once
// Builds the printer model from measured patches: the overprint colours come
// straight from the solid patches, each ink's dot-gain curve from its tints
// (the effective area that best explains each tint's colour), and the
// Yule-Nielsen factor, unless given, as the one that predicts the tints and
// any mixed patches best.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/CompileProfile/model/cie.h"
#include "tools/CompileProfile/model/printer_model.h"

namespace kv::compiler {

struct Patch {
  std::array<double, kMaxModelInks> coverage{};  // nominal, 0..1, model ink order
  Vec3 xyz{};                                    // absolute, perfect white Y = 1
};

struct Measurements {
  std::string inks;  // letters in the order of Patch::coverage
  std::vector<Patch> patches;
};

using DotAreaPoints = std::vector<std::pair<double, double>>;  // nominal -> effective area

struct FitOptions {
  std::optional<double> yuleNielsen;                   // fitted when empty
  std::vector<std::optional<DotAreaPoints>> dotAreas;  // per ink; fitted from tints when empty
};

struct FitReport {
  std::optional<PrinterModelData> data;
  std::string error;
  // How well the model reproduces the patches that are not solids
  // (media-relative CIE 1976 distance).
  std::size_t checkedPatches = 0;
  double meanDeltaE = 0.0;
  double p95DeltaE = 0.0;  // 95th percentile
  double maxDeltaE = 0.0;
  // Overprints of two or more inks that no patch showed (a printer whose ink
  // limit keeps it from laying down four solids never prints them), each
  // estimated from its parts: X(S) = X(S less its first ink) X(that ink) /
  // X(paper) per channel, as for layers of ink that each pass a share of the
  // light.
  std::vector<std::string> estimatedOverprints;
};

// The n tried when fitting, and the value when nothing can tell.
inline constexpr double kFitYuleNielsenLo = 1.0;
inline constexpr double kFitYuleNielsenHi = 8.0;
inline constexpr double kDefaultYuleNielsen = 2.0;

FitReport FitPrinterModel(const Measurements &measurements, const FitOptions &options);

// Effective area of one tint of one ink: least squares in the 1/n power
// between the paper and the solid, clamped to 0..1.
double FitDotArea(const Vec3 &paper, const Vec3 &solid, const Vec3 &tint, double yuleNielsen);

}  // namespace kv::compiler
