#include "Drivers/Gamut/colour/gma/gma_polar_blend.h"

#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"

namespace kv::gamut {

void GmaPolarBlend(const TGmaRecord &gma, double &J, double &C, double hue) {
  GmaPolarBlendBy(J, C, GmaHueValue(gma, kGmaPolarBlend, hue));
}

void GmaPolarBlendBy(double &J, double &C, double blend) {
  // Without a bend (k = 1) the elevation comes out as it went in: the colour
  // stays as it is instead of going through atan2, cos and sin and back.
  if (blend == 0 && C >= 0) return;
  const double e = std::atan2(J - 50, C);
  const double t = (e + kGamutPi / 2) / kGamutPi;
  const double r = std::sqrt(C * C + (J - 50) * (J - 50));
  const double c3 = C * C * C;
  const double w = 1 - std::sqrt(c3 / (c3 + 500000));
  const double k = blend + 1;
  const double e2 = ((1 - w) * (t * t * (1 - k) + t * k) + w * t) * kGamutPi - kGamutPi / 2;
  C = r * std::cos(e2);
  J = r * std::sin(e2) + 50;
}

void GmaPolarBlend(double &J, double &C, double hue) {
  GmaPolarBlend(ColourEngine().gma.CurrentGma, J, C, hue);
}

}  // namespace kv::gamut
