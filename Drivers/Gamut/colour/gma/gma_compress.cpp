#include "Drivers/Gamut/colour/gma/gma_compress.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"
#include "Drivers/Gamut/colour/gma/gma_lightness_window.h"

namespace kv::gamut {

void GmaCompress(const GmaContext &ctx, double &J, double &a, double &b) {
  const TGmaRecord &gma = ctx.gma;
  const GamutState &g = ctx.gamuts;
  const PolarPoint p = ToPolar(J, a, b);
  const double Jc = GmaLightnessWindow(gma, J, p.hue);
  const double shiftedHue = p.hue + GmaHueValue(gma, kGmaHueShift, p.hue) * kGmaHueShiftRadians;

  const double chroma = std::sqrt(a * a + b * b);
  const double alpha = std::atan2(J - Jc, chroma);
  double dist = std::sqrt((J - Jc) * (J - Jc) + a * a + b * b);

  const double u =
      GamutRayDistance(g.MappedGamut, p.hue, p.elevation, p.radius, Jc, g.MappedBlackJ);
  const double v =
      GamutRayDistance(g.DestGamut, shiftedHue, p.elevation, p.radius, Jc, g.DestBlackJ);
  const double source = std::max({dist, u, 1.0});
  const double dest = std::max(1.0, v);
  const double D = dest / source;
  if (D < 1) {
    // Within the knee K of the destination extent the distance is kept; the
    // rest of the source extent goes linearly onto the rest of the destination.
    const double x = dist / source;
    const double K = gma.Values[kGmaClipping];
    const double F = D * K;
    const double G = x > F ? K + (x - F) * (1 - K) / (1 - F) : x / D;
    dist = G * dest;
  }
  const double C = dist * std::cos(alpha);
  J = Jc + dist * std::sin(alpha);
  a = C * std::cos(shiftedHue);
  b = C * std::sin(shiftedHue);
}

void GmaCompress(double &J, double &a, double &b) {
  GmaCompress(CurrentGmaContext(), J, a, b);
}

}  // namespace kv::gamut
