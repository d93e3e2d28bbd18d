/*
 * Evaluates a curve that is 0 up to X1, rises as a power function to Y2 at X2 and stays there, and
 * copies or compares the records that describe it.
 */
#include "Drivers/Gamut/colour/blackgen/black_gen_curve.h"

#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {

namespace {

double Fraction(double v) {
  if (!(v >= 0.0)) return 0.0;  // also NaN
  return v > 1.0 ? 1.0 : v;
}

}  // namespace

double BlackGenCurve(const TBlackGenSettings &s, double x) {
  // Tested before X1, so with X1 and X2 both 0, x = 0 already gives Y2.
  if (x >= s.X2) return Fraction(s.Y2);
  if (x <= s.X1) return 0.0;
  // The exponent makes the curve pass through Y1 * Y2 half-way.
  const double p = s.Y1 == 0.0 ? 999.0 : std::log(s.Y1) / std::log(0.5);
  if (s.X2 - s.X1 == 0.0) return Fraction(s.Y2 / 2.0);
  // With X1 0.4, Y1 0.5, X2 0.7 and Y2 1, p is 1 and x = 0.55 gives 0.5.
  return Fraction(std::pow((x - s.X1) / (s.X2 - s.X1), p) * s.Y2);
}

double BlackGenCurve(double x) {
  return BlackGenCurve(ColourEngine().blackGen.CurrentBlackGen, x);
}

void ApplyBlackGenPreset(TBlackGenSettings &settings, const BlackGenPreset &preset) {
  settings.X1 = preset.X1;
  settings.Y1 = preset.Y1;
  settings.X2 = preset.X2;
  settings.Y2 = preset.Y2;
  settings.Mode = 1;
}

bool SameBlackGen(const TBlackGenSettings &a, const TBlackGenSettings &b) {
  return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Mode == b.Mode;
}

}  // namespace kv::gamut
