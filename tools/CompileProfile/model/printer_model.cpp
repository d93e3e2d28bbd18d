/*
 * Predicts the colour of an ink mix by averaging the overprint colours in the 1/n power, weighted
 * by the area each ink covers. The constructor validates the data and stores the powered
 * primaries, which the predictions then reuse. Nominal coverage passes through each ink's dot-gain
 * curve to become an area; the areas weight the primaries, and the average is raised back to the
 * power n. The overload with derivatives follows the same path and applies the chain rule along
 * it.
 */
#include "tools/CompileProfile/model/printer_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv::compiler {
namespace {

// A black primary may measure as zero in a channel; the power law needs a
// positive base, and anything below this is far beneath measuring noise.
constexpr double kMinPrimaryChannel = 1e-6;

// Multilinear interpolation of the 2^n corner values q with weights
// (w0[j], w1[j]) on axis j.
Vec3 Contract(const std::vector<Vec3> &q, int n, const double *w0, const double *w1) {
  // Fixed storage for 64 corners, enough for the most inks Validate allows; a larger n would write
  // past it.
  std::array<Vec3, 1 << kMaxModelInks> s;
  std::size_t size = std::size_t{1} << n;
  for (std::size_t i = 0; i < size; ++i) s[i] = q[i];
  // Bit j of an index means ink j is solid, so entry i + half is entry i with that ink added. For
  // two inks, axis 1 folds entries 2 and 3 into 0 and 1, then axis 0 folds 1 into 0. Going from
  // the highest axis down keeps the remaining corners at the front.
  for (int j = n - 1; j >= 0; --j) {
    std::size_t half = std::size_t{1} << j;
    for (std::size_t i = 0; i < half; ++i)
      for (int c = 0; c < 3; ++c) s[i][c] = w0[j] * s[i][c] + w1[j] * s[i + half][c];
  }
  return s[0];
}

}  // namespace

std::string PrinterModel::Validate(const PrinterModelData &data) {
  const int n = static_cast<int>(data.inks.size());
  // Checked first, because the later size checks shift by n and compare against it.
  if (n < 1 || n > kMaxModelInks) return "the model must name 1 to 6 inks";
  for (int i = 0; i < n; ++i) {
    if (std::string_view(kInkLetters).find(data.inks[i]) == std::string_view::npos)
      return std::string("unknown ink letter '") + data.inks[i] + "'";
    if (data.inks.find(data.inks[i]) != static_cast<std::size_t>(i))
      return std::string("ink '") + data.inks[i] + "' named twice";
  }
  if (!(data.yuleNielsen >= kMinYuleNielsen && data.yuleNielsen <= kMaxYuleNielsen))
    return "the Yule-Nielsen factor must lie between 0.5 and 20";
  if (data.primaries.size() != (std::size_t{1} << n)) return "wrong number of overprint colours";
  for (const Vec3 &p : data.primaries)
    for (double v : p)
      if (!std::isfinite(v) || v < 0.0 || v > 2.0) return "an overprint colour is not a valid XYZ";
  // The paper serves as the white for relative Lab, so its Y must be clearly above zero.
  if (!(data.primaries[0][1] > 0.01)) return "the paper is not lighter than black";
  if (data.dotGain.size() != static_cast<std::size_t>(n)) return "wrong number of dot-gain curves";
  return {};
}

PrinterModel::PrinterModel(PrinterModelData data) : data_(std::move(data)) {
  // Validation has to come before the powers: it rules out a zero factor, which would break the
  // division, and NaN primaries.
  if (std::string why = Validate(data_); !why.empty()) throw std::invalid_argument(why);
  const double inv = 1.0 / data_.yuleNielsen;
  powered_.resize(data_.primaries.size());
  for (std::size_t s = 0; s < data_.primaries.size(); ++s)
    for (int c = 0; c < 3; ++c)
      powered_[s][c] = std::pow(std::max(data_.primaries[s][c], kMinPrimaryChannel), inv);
}

Vec3 PrinterModel::PredictFromAreas(const double *area) const {
  const int n = InkCount();
  double w0[kMaxModelInks], w1[kMaxModelInks];
  for (int i = 0; i < n; ++i) {
    double a = std::clamp(area[i], 0.0, 1.0);
    w0[i] = 1.0 - a;
    w1[i] = a;
  }
  // One ink with paper 0.81, solid 0.01, n = 2 and area 0.5 averages 0.9 and 0.1 to 0.5, and the
  // power below returns 0.25.
  Vec3 r = Contract(powered_, n, w0, w1);
  for (double &v : r) v = std::pow(std::max(v, 0.0), data_.yuleNielsen);
  return r;
}

Vec3 PrinterModel::PredictXyz(const double *coverage) const {
  double area[kMaxModelInks];
  for (int i = 0; i < InkCount(); ++i)
    area[i] = data_.dotGain[i](std::clamp(coverage[i], 0.0, 1.0));
  return PredictFromAreas(area);
}

// Row i of dXyz is the change of X, Y and Z with the nominal coverage of ink i; rows past the ink
// count are not written.
Vec3 PrinterModel::PredictXyz(const double *coverage, std::array<Vec3, kMaxModelInks> &dXyz) const {
  const int n = InkCount();
  double w0[kMaxModelInks], w1[kMaxModelInks], slope[kMaxModelInks];
  for (int i = 0; i < n; ++i) {
    double t = std::clamp(coverage[i], 0.0, 1.0);
    double a = std::clamp(data_.dotGain[i](t), 0.0, 1.0);
    // Taken at the clamped coverage, so a value outside 0..1 gets the slope at the nearer end.
    slope[i] = data_.dotGain[i].Slope(t);
    w0[i] = 1.0 - a;
    w1[i] = a;
  }
  const double yn = data_.yuleNielsen;
  Vec3 r = Contract(powered_, n, w0, w1);
  Vec3 outer;  // d(r^n)/dr
  Vec3 xyz;
  for (int c = 0; c < 3; ++c) {
    double base = std::max(r[c], 0.0);
    xyz[c] = std::pow(base, yn);
    // n r^(n-1) written as n r^n / r to reuse the power: r = 0.5 and n = 2 give 2 * 0.25 / 0.5 =
    // 1. A base of zero is set apart to avoid dividing by it.
    outer[c] = base > 0.0 ? yn * xyz[c] / base : 0.0;
  }
  // The mean is multilinear in the areas, so its derivative along one ink is
  // the same contraction with that axis weighted (-1, +1).
  for (int i = 0; i < n; ++i) {
    double s0 = w0[i], s1 = w1[i];
    w0[i] = -1.0;
    w1[i] = 1.0;
    Vec3 d = Contract(powered_, n, w0, w1);
    // The real weights must be back before the next ink, whose derivative needs them on this axis.
    w0[i] = s0;
    w1[i] = s1;
    for (int c = 0; c < 3; ++c) dXyz[i][c] = outer[c] * d[c] * slope[i];
  }
  return xyz;
}

}  // namespace kv::compiler
