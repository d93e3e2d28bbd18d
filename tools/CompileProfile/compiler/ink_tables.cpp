#include "tools/CompileProfile/compiler/ink_tables.h"

#include <algorithm>
#include <cmath>

#include "Drivers/print_core/common/rounding.h"

namespace kv::compiler {
namespace {

std::uint8_t Byte(double v) {
  return static_cast<std::uint8_t>(std::clamp(RoundToInt32(v), 0, 255));
}

// Smallest x in 0..1 with f(x) >= target for a non-decreasing f (1 when
// none is).
template <class F>
double InverseOf(F f, double target) {
  if (f(1.0) < target) return 1.0;
  double lo = 0.0, hi = 1.0;
  for (int it = 0; it < 50; ++it) {
    double mid = 0.5 * (lo + hi);
    (f(mid) >= target ? hi : lo) = mid;
  }
  return hi;
}

}  // namespace

SeparationCurves LinearisationCurves(const PrinterModel &model) {
  SeparationCurves curves{};
  const Vec3 &paper = model.PaperXyz();
  const Vec3 paperLab = XyzToLab(paper, paper);
  for (int ink = 0; ink < kSeparationInks; ++ink) {
    std::size_t at = model.Data().inks.find(kSeparationInkLetters[ink]);
    if (at == std::string::npos) {
      curves[ink] = IdentityCurve();
      continue;
    }
    // Distance from the paper along the ink's own ramp; made non-decreasing
    // so the inverse exists even if the model dips somewhere.
    auto distance = [&](double t) {
      double cov[kMaxModelInks] = {};
      cov[at] = t;
      return DeltaE76(XyzToLab(model.PredictXyz(cov), paper), paperLab);
    };
    const double full = distance(1.0);
    CurveTable &c = curves[ink];
    double previous = 0.0;
    for (int a = 0; a <= 255; ++a) {
      double t = a == 0 ? 0.0 : a == 255 ? 1.0 : InverseOf(distance, full * a / 255.0);
      t = std::max(t, previous);
      previous = t;
      c[255 - a] = Byte(255.0 * (1.0 - t));
    }
  }
  return curves;
}

BlackGenTables MakeBlackGenTables(const SeparationSolver &solver,
                                  std::array<std::array<double, 3>, 256> *greyBalance) {
  using namespace gamut;
  const SeparationModel &model = solver.Model();
  BlackGenTables t{};

  // Black: lightness of each amount, and back.
  auto blackDarkness = [&](double amount) {
    InkAmounts x{amount, 0.0, 0.0, 0.0};
    return std::clamp(2.55 * (100.0 - model.Lab(x)[0]), 0.0, 255.0);
  };
  for (int a = 0; a <= 255; ++a) t[kKrToL][255 - a] = Byte(255.0 - blackDarkness(a / 255.0));
  for (int d = 0; d <= 255; ++d)
    t[kLToKr][255 - d] = Byte(255.0 - 255.0 * (d == 0 ? 0.0 : InverseOf(blackDarkness, d)));

  // The grey of cyan, magenta and yellow for each darkness, without black.
  InkLimits limits = solver.FullLimits();
  limits.hi[kInkK] = 0.0;
  std::array<std::array<double, 3>, 256> grey{};
  InkAmounts hint{};
  for (int d = 0; d <= 255; ++d) {
    Vec3 target{LightnessOfDarkness(d), 0.0, 0.0};
    Separation s = d == 0 ? Separation{} : solver.NearestGlobal(target, limits, &hint);
    hint = s.inks;
    for (int k = 0; k < 3; ++k) {
      double v = d == 0 ? 0.0 : s.inks[kInkC + k];
      // Past the darkest grey the inks stop growing; never let them shrink.
      grey[d][k] = d == 0 ? 0.0 : std::max(v, grey[d - 1][k]);
    }
  }
  if (greyBalance != nullptr) *greyBalance = grey;

  const int toL[3] = {kCrToL, kMrToL, kYrToL};
  const int fromL[3] = {kLToCr, kLToMr, kLToYr};
  for (int k = 0; k < 3; ++k) {
    for (int d = 0; d <= 255; ++d) t[fromL[k]][255 - d] = Byte(255.0 - 255.0 * grey[d][k]);
    // Darkness of an amount: where the grey first uses that much of the ink,
    // interpolated between darkness steps.
    for (int a = 0; a <= 255; ++a) {
      double want = a / 255.0;
      double dark = 255.0;
      if (a == 0) {
        dark = 0.0;
      } else {
        for (int d = 1; d <= 255; ++d) {
          if (grey[d][k] >= want) {
            double lo = grey[d - 1][k], hi = grey[d][k];
            double f = hi > lo ? (want - lo) / (hi - lo) : 1.0;
            dark = d - 1 + f;
            break;
          }
        }
      }
      t[toL[k]][255 - a] = Byte(255.0 - dark);
    }
  }
  return t;
}

}  // namespace kv::compiler
