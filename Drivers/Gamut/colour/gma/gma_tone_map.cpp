#include "Drivers/Gamut/colour/gma/gma_tone_map.h"

#include <cmath>

#include "Drivers/Gamut/colour/gma/gma_hue_value.h"

namespace kv::gamut {

double GmaGammaExponent(const TGmaRecord &gma) {
  const double g = 1.5 * gma.Values[kGmaGamma];
  return g == 0 ? 1.0 : g + 0.25;
}

void GmaToneMap(const GmaContext &ctx, double &J, double &C, double hue) {
  if (!ctx.recordRead) return;
  const TGmaRecord &gma = ctx.gma;
  const GmaHuePoint at = GmaHuePointAt(gma, hue);
  const double Jk = ctx.gamuts.SourceBlackJ;
  // 1. Gamma of the lightness above display black.
  const double p = GmaGammaExponent(gma);
  if (J > Jk && Jk < 100) J = Jk + (100 - Jk) * std::pow((J - Jk) / (100 - Jk), p);
  // 2. Elevation bend.
  GmaPolarBlendBy(J, C, GmaHueValue(at, kGmaPolarBlend));
  // 3. Chroma.
  C = 2 * gma.Values[kGmaSaturation] * C;
  // 4. Contrast onto the printer's lightness span, its strength hue-dependent
  //    in proportion to the chroma.
  const double r = C / 50;
  const double span = 100 - ctx.gamuts.DestBlackJ;
  const double base = Jk - 50 * gma.Values[kGmaBrightness] + 25;
  double s = GmaContrastCurve(gma, (J - base) / (100 - base)) - 0.5;
  s = (1 + GmaHueValue(at, kGmaLightnessRange)) * r * s + (1 - r) * s;
  J = 100 - span / 2 + s * span;
  // 5. Lightness skew with chroma.
  J = J + 0.25 * C * GmaHueValue(at, kGmaLightnessSkew);
  // 6. Chroma range.
  C = C * (1 + GmaHueValue(at, kGmaChromaRange) * C / 180);
}

void GmaToneMap(double &J, double &C, double hue) {
  GmaToneMap(CurrentGmaContext(), J, C, hue);
}

}  // namespace kv::gamut
