/*
 * Turns the hue's target and spread into a lightness interval and clamps J to it.
 */
#include "Drivers/Gamut/colour/gma/gma_lightness_window.h"

#include <algorithm>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"

namespace kv::gamut {

double GmaLightnessWindow(const TGmaRecord &gma, double J, double hue) {
  return GmaLightnessWindow(GmaHuePointAt(gma, hue), J);
}

double GmaLightnessWindow(const GmaHuePoint &at, double J) {
  const double target = 50 + 50 * GmaHueValue(at, kGmaTarget);
  const double spread = 50 * GmaHueValue(at, kGmaTargetSpread);
  // Target 0.5 and spread 0.6 give 45 to 105, cut to 99; with both values 0 the interval is just
  // 50, whatever J is.
  const double lo = std::max(1.0, target - spread);
  const double hi = std::min(99.0, target + spread);
  if (J < lo) return lo;
  if (J > hi) return hi;
  return J;
}

double GmaLightnessWindow(double J, double hue) {
  return GmaLightnessWindow(ColourEngine().gma.CurrentGma, J, hue);
}

}  // namespace kv::gamut
