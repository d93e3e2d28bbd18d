/*
 * Turns measured patches into a printer model and a score of how well that model reproduces them.
 * The patches are first sorted into averaged solids, single-ink tints and the rest; overprints
 * that were not measured are then estimated, so that all 2^n primaries exist before a model is
 * built. For one trial Yule-Nielsen factor, a candidate gets its dot-gain curves and is compared
 * with the partial patches. Without a given factor this is repeated over a range, and the
 * candidate with the lowest mean difference supplies the report.
 */
#include "tools/CompileProfile/model/model_fit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

namespace kv::compiler {
namespace {

constexpr double kLevelTolerance = 0.002;  // 0.2 %: a patch value this close to 0/1 is 0/1

bool IsLevel(double v, double level) {
  return std::fabs(v - level) <= kLevelTolerance;
}

// Patches grouped by what they can tell the fit. Bit i of an index into solids stands for ink i,
// so index 0 is the paper and, with inks KCMY, index 6 (bits 1 and 2) is C with M. The pointers in
// mixed refer into the Measurements that were sorted, which must outlive this struct.
struct Sorted {
  std::vector<std::optional<Vec3>> solids;                    // by primary index
  std::vector<std::map<double, std::pair<Vec3, int>>> tints;  // per ink: nominal -> sum, count
  std::vector<const Patch *> mixed;                           // partial patches of several inks
};

Sorted SortPatches(const Measurements &m) {
  const int n = static_cast<int>(m.inks.size());
  Sorted s;
  s.solids.resize(std::size_t{1} << n);
  std::vector<std::pair<Vec3, int>> solidSum(std::size_t{1} << n, {Vec3{}, 0});
  s.tints.resize(n);
  for (const Patch &p : m.patches) {
    int mask = 0, partial = -1, partialCount = 0;
    bool solid = true;
    for (int i = 0; i < n; ++i) {
      double v = p.coverage[i];
      if (IsLevel(v, 1.0)) {
        mask |= 1 << i;
      } else if (!IsLevel(v, 0.0)) {
        solid = false;
        partial = i;
        ++partialCount;
      }
    }
    if (solid) {
      auto &acc = solidSum[mask];
      for (int c = 0; c < 3; ++c) acc.first[c] += p.xyz[c];
      ++acc.second;
    } else if (partialCount == 1 && mask == 0) {
      // Only a lone partial ink on bare paper gets here; C at 50 % together with solid M goes to
      // mixed. Rounding to 0.1 % lets readings of one nominal tint share a key: 0.4998 and 0.5004
      // both land under 0.5.
      auto &acc = s.tints[partial][std::round(p.coverage[partial] * 1000.0) / 1000.0];
      for (int c = 0; c < 3; ++c) acc.first[c] += p.xyz[c];
      ++acc.second;
    } else {
      s.mixed.push_back(&p);
    }
  }
  for (std::size_t k = 0; k < solidSum.size(); ++k)
    if (solidSum[k].second > 0) {
      // Repeated patches of one overprint are averaged. An entry without a patch stays empty, and
      // the caller must fill it or give up.
      Vec3 v = solidSum[k].first;
      for (double &c : v) c /= solidSum[k].second;
      s.solids[k] = v;
    }
  return s;
}

std::string MaskName(const std::string &inks, std::size_t mask) {
  if (mask == 0) return "paper";
  std::string r;
  for (std::size_t i = 0; i < inks.size(); ++i)
    if (mask & (std::size_t{1} << i)) r += inks[i];
  return r;
}

// Monotone dot-gain curve from fitted (nominal, area) points.
MonotoneCurve CurveFrom(DotAreaPoints pts) {
  pts.push_back({0.0, 0.0});
  pts.push_back({1.0, 1.0});
  std::sort(pts.begin(), pts.end());
  DotAreaPoints clean;
  // Fit wants strictly ascending x and non-decreasing y, so a repeated x is dropped and a falling
  // y is raised to the one before it: areas 0.60 at 0.5 and 0.55 at 0.6 both become 0.60.
  for (auto [x, y] : pts) {
    if (!clean.empty() && x <= clean.back().first + 1e-9) continue;
    y = std::clamp(y, 0.0, 1.0);
    if (!clean.empty()) y = std::max(y, clean.back().second);
    clean.push_back({x, y});
  }
  // A tint measured darker than the solid would flatten the top; the solid
  // is the solid.
  for (auto &p : clean) p.second = std::min(p.second, 1.0);
  clean.back().second = 1.0;
  MonotoneCurve c;
  c.Fit(clean);
  return c;
}

struct Candidate {
  PrinterModelData data;
  double meanDeltaE = 0.0, maxDeltaE = 0.0;
  std::size_t count = 0;
  std::vector<double> errors;
};

double Percentile95(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  // Rounds 95 % of the count up: 20 values give (1900 + 99) / 100 = 19, so the 19th smallest is
  // returned.
  const std::size_t at = (v.size() * 95 + 99) / 100;  // the value 95 % of patches do not exceed
  return v[std::min(v.size(), std::max<std::size_t>(at, 1)) - 1];
}

// Builds the model for the factor yn and measures its error. Each entry of s.solids must be
// filled, as all are dereferenced, and the data must pass Validate, or the PrinterModel
// constructor throws. Dot areas are fitted anew for each yn because FitDotArea works in the 1/yn
// power.
Candidate Evaluate(const Measurements &m, const Sorted &s, const FitOptions &opt, double yn) {
  const int n = static_cast<int>(m.inks.size());
  Candidate cand;
  cand.data.inks = m.inks;
  cand.data.yuleNielsen = yn;
  for (const auto &v : s.solids) cand.data.primaries.push_back(*v);
  // Taken only after the primaries are complete, since a later push_back could reallocate the
  // vector and leave this reference dangling.
  const Vec3 &paper = cand.data.primaries[0];
  for (int i = 0; i < n; ++i) {
    const auto &explicitAreas = i < static_cast<int>(opt.dotAreas.size())
                                    ? opt.dotAreas[i]
                                    : std::optional<DotAreaPoints>{};
    if (explicitAreas) {
      cand.data.dotGain.push_back(CurveFrom(*explicitAreas));
      continue;
    }
    DotAreaPoints pts;
    const Vec3 &solid = cand.data.primaries[std::size_t{1} << i];
    for (const auto &[t, acc] : s.tints[i]) {
      Vec3 v = acc.first;
      for (double &c : v) c /= acc.second;
      pts.push_back({t, FitDotArea(paper, solid, v, yn)});
    }
    cand.data.dotGain.push_back(CurveFrom(pts));
  }
  PrinterModel model(cand.data);
  double sum = 0.0;
  auto check = [&](const Patch &p) {
    Vec3 pred = model.PredictXyz(p.coverage.data());
    double de = DeltaE76(XyzToLab(pred, paper), XyzToLab(p.xyz, paper));
    sum += de;
    cand.errors.push_back(de);
    cand.maxDeltaE = std::max(cand.maxDeltaE, de);
    ++cand.count;
  };
  // Measured solids are the model's own corner colours, so counting them would lower the mean
  // without testing the curves or the factor.
  for (const Patch &p : m.patches) {
    bool anyPartial = false;
    for (int i = 0; i < n; ++i)
      if (!IsLevel(p.coverage[i], 0.0) && !IsLevel(p.coverage[i], 1.0)) anyPartial = true;
    if (anyPartial) check(p);
  }
  cand.meanDeltaE = cand.count ? sum / cand.count : 0.0;
  return cand;
}

}  // namespace

double FitDotArea(const Vec3 &paper, const Vec3 &solid, const Vec3 &tint, double yuleNielsen) {
  const double inv = 1.0 / yuleNielsen;
  double num = 0.0, den = 0.0;
  // Each channel votes with the square of its paper-to-solid distance, so channels the ink hardly
  // changes count little. With n = 2 and equal channels of paper 0.81, solid 0.01 and tint 0.25,
  // the roots are 0.9, 0.1 and 0.5, and the area is 0.32 / 0.64 = 0.5.
  for (int c = 0; c < 3; ++c) {
    double p = std::pow(std::max(paper[c], 1e-6), inv);
    double s = std::pow(std::max(solid[c], 1e-6), inv);
    double t = std::pow(std::max(tint[c], 1e-6), inv);
    num += (t - p) * (s - p);
    den += (s - p) * (s - p);
  }
  // A solid that equals the paper in all channels gives no direction to measure along; the negated
  // test also catches NaN.
  if (!(den > 0.0)) return 0.0;
  return std::clamp(num / den, 0.0, 1.0);
}

FitReport FitPrinterModel(const Measurements &m, const FitOptions &opt) {
  FitReport report;
  const int n = static_cast<int>(m.inks.size());
  if (n < 1 || n > kMaxModelInks) {
    report.error = "the model must name 1 to 6 inks";
    return report;
  }
  Sorted s = SortPatches(m);
  for (std::size_t k = 0; k < s.solids.size(); ++k) {
    if (s.solids[k]) continue;
    const int inks = std::popcount(k);
    // Paper and single inks have no smaller parts to be estimated from, so they must have been
    // measured.
    if (inks < 2) {
      report.error = "no colour for the overprint " + MaskName(m.inks, k);
      return report;
    }
    // Smaller overprints come first, so the parts are known (or estimated).
    const std::size_t first = k & (~k + 1);
    // For k = 7 the lowest bit gives first = 1 and the rest is index 6. Both are below k, so this
    // ascending loop has already filled them.
    const Vec3 &rest = *s.solids[k & ~first], &ink = *s.solids[first], &paper = *s.solids[0];
    Vec3 v{};
    for (int c = 0; c < 3; ++c) v[c] = rest[c] * ink[c] / std::max(paper[c], 1e-6);
    s.solids[k] = v;
    report.estimatedOverprints.push_back(MaskName(m.inks, k));
  }
  // Validating a probe here turns bad colours or a bad given factor into an error text; otherwise
  // the constructor inside Evaluate would throw. The default curves only satisfy the check on
  // their number.
  PrinterModelData probe;
  probe.inks = m.inks;
  probe.yuleNielsen = opt.yuleNielsen.value_or(kDefaultYuleNielsen);
  for (const auto &v : s.solids) probe.primaries.push_back(*v);
  probe.dotGain.resize(n);
  if (std::string why = PrinterModel::Validate(probe); !why.empty()) {
    report.error = why;
    return report;
  }
  Candidate best;
  if (opt.yuleNielsen) {
    best = Evaluate(m, s, opt, *opt.yuleNielsen);
  } else {
    bool anyPartial = !s.mixed.empty();
    for (const auto &t : s.tints) anyPartial = anyPartial || !t.empty();
    if (!anyPartial) {
      // With no partial patch the mean error would be 0 for each n, so a scan could not choose
      // between them.
      best = Evaluate(m, s, opt, kDefaultYuleNielsen);
    } else {
      // A coarse scan then a fine one around its best: the error is smooth
      // and has one valley in n for real prints.
      double bestN = kFitYuleNielsenLo;
      double bestErr = 1e300;
      // The value is computed from an integer step so that rounding does not add up, and 1e-9
      // keeps the upper end in: 1 to 8 by 0.25 is 29 candidates. On a tie the smaller n stays.
      for (int step = 0; kFitYuleNielsenLo + 0.25 * step <= kFitYuleNielsenHi + 1e-9; ++step) {
        double yn = kFitYuleNielsenLo + 0.25 * step;
        Candidate c = Evaluate(m, s, opt, yn);
        if (c.meanDeltaE < bestErr) {
          bestErr = c.meanDeltaE;
          bestN = yn;
        }
      }
      double lo = std::max(kFitYuleNielsenLo, bestN - 0.25);
      double hi = std::min(kFitYuleNielsenHi, bestN + 0.25);
      double fineErr = 1e300;
      // A coarse best of 1.75 is refined from 1.50 to 2.00, at most 51 candidates. Only this pass
      // keeps the whole candidate; the coarse one needs just its n.
      for (int step = 0; lo + 0.01 * step <= hi + 1e-9; ++step) {
        Candidate c = Evaluate(m, s, opt, lo + 0.01 * step);
        if (c.meanDeltaE < fineErr) {
          fineErr = c.meanDeltaE;
          best = std::move(c);
        }
      }
    }
  }
  report.checkedPatches = best.count;
  report.meanDeltaE = best.meanDeltaE;
  report.p95DeltaE = Percentile95(best.errors);
  report.maxDeltaE = best.maxDeltaE;
  report.data = std::move(best.data);
  return report;
}

}  // namespace kv::compiler
