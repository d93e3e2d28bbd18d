/*
 * Prepares hue planes and finds the largest chroma a gamut reaches at a given hue.
 */
#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {
HuePlane MakeHuePlane(double hue) {
  return {hue, std::sin(hue), std::cos(hue), GamutHueIndex(hue)};
}

JabPoint GamutBoundaryInHuePlane(int j, const TGamutDescriptor &d, double hue) {
  return GamutBoundaryInHuePlane(j, d, MakeHuePlane(hue));
}

double GamutMaxChroma(const TGamutDescriptor &d, double hue) {
  const HuePlane plane = MakeHuePlane(hue);
  double best = 0;
  // The two end rows, around the poles of the elevation range, are left out. Each row reuses the
  // one plane, so sine and cosine are computed once.
  for (int j = 1; j <= kGamutSteps - 2; ++j) {
    const JabPoint p = GamutBoundaryInHuePlane(j, d, plane);
    best = std::max(best, std::sqrt(p.a * p.a + p.b * p.b));
  }
  return best;
}

double GamutMaxChroma(double hue) {
  return GamutMaxChroma(ColourEngine().gamuts.DestGamut, hue);
}

}  // namespace kv::gamut
