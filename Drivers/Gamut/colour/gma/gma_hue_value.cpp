/*
 * Finds which two neighbouring hue entries enclose a hue, then interpolates a parameter linearly
 * between them. Callers needing several values at one hue search once and reuse the resulting
 * point, which refers into the record and must not outlive it.
 */
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::gamut {

double GmaHueValue(const TGmaRecord &gma, int k, double hue) {
  if (k < 0 || k >= 10) return 0.0;
  return GmaHueValue(GmaHuePointAt(gma, hue), k);
}

double GmaHueValue(const GmaHuePoint &at, int k) {
  if (at.from == nullptr || k < 0 || k >= 10) return 0.0;
  const double vlo = at.from->HueValues[k], vhi = at.to->HueValues[k];
  // Guards the division below, as the width is 0 here.
  if (at.sameHue) return 0.5 * (vlo + vhi);
  return vlo + (vhi - vlo) * at.offset / at.width;
}

GmaHuePoint GmaHuePointAt(const TGmaRecord &gma, double hue) {
  constexpr int kEntries = 12;
  if (hue < 0)
    hue += kGamutTwoPi;
  else if (hue > kGamutTwoPi)
    hue -= kGamutTwoPi;
  // Intervals of the closed polygon: (11 - 2 pi, 0), (0, 1), ..., (10, 11), (11, 0 + 2 pi).
  for (int n = -1; n < kEntries; ++n) {
    const TGmaHueEntry &from = gma.Hues[n < 0 ? kEntries - 1 : n];
    const TGmaHueEntry &to = gma.Hues[n + 1 < kEntries ? n + 1 : 0];
    // At hue 0 with entries at 336.81 and 6.97 degrees, lo is -23.19, so the offset is 23.19 of a
    // width of 30.16.
    const double lo = n < 0 ? from.Hue - kGamutTwoPi : from.Hue;
    const double hi = n + 1 < kEntries ? to.Hue : to.Hue + kGamutTwoPi;
    if (!(lo <= hue && hue <= hi)) continue;
    return {&from, &to, lo == hi, hue - lo, hi - lo};
  }
  return {};
}

double GmaHueValue(int k, double hue) {
  return GmaHueValue(ColourEngine().gma.CurrentGma, k, hue);
}

}  // namespace kv::gamut
