/*
 * Maps eight ink values through one byte table per ink and builds power-law tables. The overload
 * with separate references packs them into an array, runs the array version on the engine's tables
 * and copies the results back.
 */
#include "Drivers/Gamut/colour/blackgen/curves.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/print_core/common/rounding.h"

namespace kv::gamut {

namespace {

std::uint8_t Curved(const Table256 &t, std::int32_t v) {
  return t[std::clamp(v, 0, 255)];
}

}  // namespace

void ApplyCurves(const std::array<Table256, kCurveCount> &t, std::array<std::int32_t, 8> &v) {
  // The values start with cyan but the tables with black, so the two indices differ and cannot
  // share a loop counter.
  v[0] = Curved(t[kCurveCyan], v[0]);
  v[1] = Curved(t[kCurveMagenta], v[1]);
  v[2] = Curved(t[kCurveYellow], v[2]);
  v[3] = Curved(t[kCurveBlack], v[3]);
  v[4] = Curved(t[kCurveOrange], v[4]);
  v[5] = Curved(t[kCurveGreen], v[5]);
  v[6] = Curved(t[kCurveRed], v[6]);
  v[7] = Curved(t[kCurveBlue], v[7]);
}

void ApplyCurves(std::int32_t &c, std::int32_t &m, std::int32_t &y, std::int32_t &k,
                 std::int32_t &o, std::int32_t &g, std::int32_t &r, std::int32_t &b) {
  const auto &curves = ColourEngine().blackGen.CurveTables;
  if (!curves) return;
  std::array<std::int32_t, 8> v{c, m, y, k, o, g, r, b};
  ApplyCurves(*curves, v);
  c = v[0], m = v[1], y = v[2], k = v[3], o = v[4], g = v[5], r = v[6], b = v[7];
}

Table256 GammaTable(double gamma) {
  Table256 t{};
  for (int i = 0; i < 256; ++i) {
    // Gamma 2 turns entry 128 into 64. A negative gamma makes entry 0 infinite, which the upper
    // cap turns into 255.
    double v = 255.0 * std::pow(i / 255.0, gamma);
    // A negative or absurd gamma from outside must not overflow the byte.
    if (!(v >= 0.0)) v = 0.0;
    if (v > 255.0) v = 255.0;
    t[i] = static_cast<std::uint8_t>(RoundHalfEven(v));
  }
  return t;
}

}  // namespace kv::gamut
