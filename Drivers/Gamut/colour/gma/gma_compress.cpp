#include "Drivers/Gamut/colour/gma/gma_compress.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "Drivers/Gamut/colour/gamut/gamut_ray_bounds.h"
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"
#include "Drivers/Gamut/colour/gma/gma_lightness_window.h"

namespace kv::gamut {

void GmaCompress(const GmaContext &ctx, double &J, double &a, double &b) {
  // Only the hue of the polar form is needed here.
  GmaCompress(ctx, J, a, b, std::atan2(b, a));
}

void GmaCompress(const GmaContext &ctx, double &J, double &a, double &b, double hue) {
  const TGmaRecord &gma = ctx.gma;
  const GamutState &g = ctx.gamuts;
  const GmaHuePoint at = GmaHuePointAt(gma, hue);
  const double Jc = GmaLightnessWindow(at, J);
  const double shift = GmaHueValue(at, kGmaHueShift);

  const double chroma = std::sqrt(a * a + b * b);
  double dist = std::sqrt((J - Jc) * (J - Jc) + a * a + b * b);
  // The direction from (0, Jc) by ratios rather than through atan2, cos
  // and sin, and the colour's own hue plane from a and b (within a few
  // units in the last place of the calls).
  const double reach = std::sqrt((J - Jc) * (J - Jc) + chroma * chroma);
  const double cosAlpha = reach > 0 ? chroma / reach : 1.0;
  const double sinAlpha = reach > 0 ? (J - Jc) / reach : 0.0;
  const HuePlane plane =
      chroma > 0 ? HuePlane{hue, b / chroma, a / chroma, GamutHueIndex(hue)} : MakeHuePlane(hue);
  // Without a hue shift the printer's plane is the colour's own.
  const HuePlane shifted = shift == 0 ? plane : MakeHuePlane(hue + shift * kGmaHueShiftRadians);

  const double u = ctx.mappedBounds
                       ? GamutRayDistanceAt(g.MappedGamut, *ctx.mappedBounds, plane, chroma, J, Jc,
                                            g.MappedBlackJ)
                       : GamutRayDistanceAt(g.MappedGamut, plane, chroma, J, Jc, g.MappedBlackJ);
  const double v =
      ctx.destBounds
          ? GamutRayDistanceAt(g.DestGamut, *ctx.destBounds, shifted, chroma, J, Jc, g.DestBlackJ)
          : GamutRayDistanceAt(g.DestGamut, shifted, chroma, J, Jc, g.DestBlackJ);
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
  const double C = dist * cosAlpha;
  J = Jc + dist * sinAlpha;
  a = C * shifted.cosHue;
  b = C * shifted.sinHue;
}

void GmaCompress(double &J, double &a, double &b) {
  GmaCompress(CurrentGmaContext(), J, a, b);
}

}  // namespace kv::gamut
