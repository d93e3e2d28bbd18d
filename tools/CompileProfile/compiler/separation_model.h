#pragma once
// What the compiled table has to invert: ink amounts as the colour engine
// hands them on (Black, Cyan, Magenta, Yellow; 0..1, 1 = full ink) through
// the profile's output curves to device coverage, through the printer model
// to XYZ, and from there to media-relative L*a*b* (the paper is L* = 100).
// The driver applies the curves after the table, so the table must be built
// against the curved response, not the raw one.
#include <array>
#include <cstdint>

#include "tools/CompileProfile/model/cie.h"
#include "tools/CompileProfile/model/printer_model.h"

namespace kv::compiler {

inline constexpr int kSeparationInks = 4;
inline constexpr int kInkK = 0, kInkC = 1, kInkM = 2, kInkY = 3;
inline constexpr char kSeparationInkLetters[] = "KCMY";
using InkAmounts = std::array<double, kSeparationInks>;
// An output curve: device value (255 = no ink) -> curved device value.
using CurveTable = std::array<std::uint8_t, 256>;
using SeparationCurves = std::array<CurveTable, kSeparationInks>;  // K, C, M, Y

CurveTable IdentityCurve();

class SeparationModel {
 public:
  // The printer model must hold the four inks K, C, M, Y (in any order);
  // otherwise std::invalid_argument.
  SeparationModel(PrinterModel model, const SeparationCurves &curves);

  const PrinterModel &Printer() const { return model_; }
  const Vec3 &PaperXyz() const { return model_.PaperXyz(); }

  // Device coverage of one ink for an amount, and its slope.
  double Coverage(int ink, double amount) const;

  Vec3 Lab(const InkAmounts &amounts) const;
  // Also d(L, a, b)/d amount_i into dLab[i]. Through the curves this is the
  // slope over a window of five curve entries (see CoverageSlope).
  Vec3 Lab(const InkAmounts &amounts, std::array<Vec3, kSeparationInks> &dLab) const;

 private:
  double CoverageSlope(int ink, double amount) const;
  PrinterModel model_;
  SeparationCurves curves_;
  std::array<int, kSeparationInks> modelIndex_{};  // separation ink -> model ink
};

}  // namespace kv::compiler
