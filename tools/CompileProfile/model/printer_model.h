#pragma once
// The printer's forward model: from the coverage of each ink to the colour
// printed. Yule-Nielsen-modified Neugebauer without spectra: the colour is
// the Demichel-weighted mean of the 2^n overprint colours ("Neugebauer
// primaries") taken per X, Y, Z channel in the 1/n power, where n, the
// Yule-Nielsen factor, accounts for light scattered in the paper under the
// dots. Each ink's nominal coverage first passes through its dot-gain curve
// (nominal coverage -> effective dot area).
#include <array>
#include <string>
#include <vector>

#include "tools/CompileProfile/model/cie.h"
#include "tools/CompileProfile/model/monotone_curve.h"

namespace kv::compiler {

// Ink letters in the driver's channel order; a model names a subset of them.
inline constexpr char kInkLetters[] = "KCMYOG";
inline constexpr int kMaxModelInks = 6;
inline constexpr double kMinYuleNielsen = 0.5;
inline constexpr double kMaxYuleNielsen = 20.0;

struct PrinterModelData {
  std::string inks;                    // e.g. "KCMY"; ink i owns bit i of a primary's index
  double yuleNielsen = 2.0;            // n
  std::vector<Vec3> primaries;         // absolute XYZ (Y of a perfect white = 1), 2^inks
  std::vector<MonotoneCurve> dotGain;  // per ink: nominal coverage -> effective area
};

class PrinterModel {
 public:
  PrinterModel() = default;
  // The data must be consistent (see Validate); an invalid one throws
  // std::invalid_argument with the reason.
  explicit PrinterModel(PrinterModelData data);
  // Empty text when the data can build a model, else why not.
  static std::string Validate(const PrinterModelData &data);

  int InkCount() const { return static_cast<int>(data_.inks.size()); }
  const PrinterModelData &Data() const { return data_; }
  // Paper: the primary with no ink.
  const Vec3 &PaperXyz() const { return data_.primaries[0]; }

  // coverage: InkCount() nominal coverages 0..1 (clamped).
  Vec3 PredictXyz(const double *coverage) const;
  // Also d(X, Y, Z)/d coverage_i into dXyz[i] for every ink.
  Vec3 PredictXyz(const double *coverage, std::array<Vec3, kMaxModelInks> &dXyz) const;
  // Same with effective dot areas given directly (no dot-gain curve).
  Vec3 PredictFromAreas(const double *area) const;

 private:
  PrinterModelData data_;
  std::vector<Vec3> powered_;  // primaries^(1/n)
};

}  // namespace kv::compiler
