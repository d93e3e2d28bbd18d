#include "Drivers/Gamut/colour/gma/gma_contrast_curve.h"

#include <algorithm>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"

namespace kv::gamut {

double GmaContrastCurve(const TGmaRecord &gma, double x) {
  const double c = 0.25 * gma.Values[kGmaContrast];
  x = std::clamp(x, 0.0, 1.0);
  if (x < c) return 0.1 * x / c;
  if (x <= 1 - c) {
    // Contrast 2 leaves the middle piece no width; its one point lies midway.
    const double width = 1 - 2 * c;
    return width == 0 ? 0.5 : 0.1 + 0.8 * (x - c) / width;
  }
  return 0.9 + 0.1 * (x - (1 - c)) / c;
}

double GmaContrastCurve(double x) {
  return GmaContrastCurve(ColourEngine().gma.CurrentGma, x);
}

}  // namespace kv::gamut
