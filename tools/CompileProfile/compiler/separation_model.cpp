#include "tools/CompileProfile/compiler/separation_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kv::compiler {

CurveTable IdentityCurve() {
  CurveTable t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i);
  return t;
}

SeparationModel::SeparationModel(PrinterModel model, const SeparationCurves &curves)
    : model_(std::move(model)), curves_(curves) {
  const std::string &inks = model_.Data().inks;
  if (inks.size() != kSeparationInks)
    throw std::invalid_argument("the model must hold exactly the inks K, C, M and Y");
  for (int i = 0; i < kSeparationInks; ++i) {
    std::size_t at = inks.find(kSeparationInkLetters[i]);
    if (at == std::string::npos)
      throw std::invalid_argument(std::string("the model lacks ink ") + kSeparationInkLetters[i]);
    modelIndex_[i] = static_cast<int>(at);
  }
}

// The curve is a table over whole device values; between entries it is
// taken as linear so the solver sees a continuous response.
double SeparationModel::Coverage(int ink, double amount) const {
  double d = 255.0 * (1.0 - std::clamp(amount, 0.0, 1.0));
  int i = std::min(static_cast<int>(d), 254);
  double f = d - i;
  const CurveTable &c = curves_[ink];
  double curved = c[i] + f * (c[i + 1] - c[i]);
  return (255.0 - curved) / 255.0;
}

// The slope the solver steers by: the curve's rise over a few entries. A
// byte table rises in whole steps and often repeats a value; the local slope
// there is 0, which would leave the solver blind to an ink that does change
// the colour a little further on.
double SeparationModel::CoverageSlope(int ink, double amount) const {
  constexpr int kWindow = 2;
  double d = 255.0 * (1.0 - std::clamp(amount, 0.0, 1.0));
  int i = static_cast<int>(std::lround(d));
  int lo = std::max(0, i - kWindow), hi = std::min(255, i + kWindow);
  const CurveTable &c = curves_[ink];
  return (static_cast<double>(c[hi]) - static_cast<double>(c[lo])) / (hi - lo);
}

Vec3 SeparationModel::Lab(const InkAmounts &amounts) const {
  double cov[kMaxModelInks] = {};
  for (int i = 0; i < kSeparationInks; ++i) cov[modelIndex_[i]] = Coverage(i, amounts[i]);
  return XyzToLab(model_.PredictXyz(cov), model_.PaperXyz());
}

Vec3 SeparationModel::Lab(const InkAmounts &amounts,
                          std::array<Vec3, kSeparationInks> &dLab) const {
  double cov[kMaxModelInks] = {};
  for (int i = 0; i < kSeparationInks; ++i) cov[modelIndex_[i]] = Coverage(i, amounts[i]);
  std::array<Vec3, kMaxModelInks> dXyz{};
  Vec3 xyz = model_.PredictXyz(cov, dXyz);
  LabWithJacobian lj = XyzToLabJacobian(xyz, model_.PaperXyz());
  for (int i = 0; i < kSeparationInks; ++i) {
    const Vec3 &dx = dXyz[modelIndex_[i]];
    double s = CoverageSlope(i, amounts[i]);
    for (int r = 0; r < 3; ++r)
      dLab[i][r] = s * (lj.dLab[r][0] * dx[0] + lj.dLab[r][1] * dx[1] + lj.dLab[r][2] * dx[2]);
  }
  return lj.lab;
}

}  // namespace kv::compiler
