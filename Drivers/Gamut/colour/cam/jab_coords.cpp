/*
 * Scales Jab to table coordinates and back; a component clamped on the way in comes back as the
 * edge of its range.
 */
#include "Drivers/Gamut/colour/cam/jab_coords.h"

#include <cmath>

namespace kv::gamut {
namespace {

inline double Clamp1(double v) {
  if (std::isnan(v)) return 0;
  if (v < -1) return -1;
  if (v > 1) return 1;
  return v;
}

}  // namespace

TableCoord NormaliseJab(const Jab &jab) {
  return {Clamp1(jab.a / 180), Clamp1(jab.b / 180), Clamp1((jab.J - 50) / 50)};
}

Jab DenormaliseJab(const TableCoord &t) {
  return {50 * t.w + 50, 180 * t.u, 180 * t.v};
}

}  // namespace kv::gamut
