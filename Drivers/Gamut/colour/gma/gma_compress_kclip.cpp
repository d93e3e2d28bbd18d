#include "Drivers/Gamut/colour/gma/gma_compress_kclip.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"

namespace kv::gamut {
namespace {

constexpr double kCuspNudge = 0.01;  // keeps the cusp line from meeting the axis at infinity

struct KClipColour {
  double J, a, b, C;
  PolarPoint polar;
  double shiftedHue;
};

// Compression along the ray from (0, Jc): distances up to the limit L are
// kept, the rest of the source extent goes onto the rest of the destination
// extent with the knee K; a destination nearer than L clips to it.
void CompressFrom(const GmaContext &ctx, KClipColour &c, double Jc, double L) {
  const GamutState &g = ctx.gamuts;
  const double K = ctx.gma.Values[kGmaClipping];
  const double alpha = std::atan2(c.J - Jc, c.C);
  double dist = std::sqrt((c.J - Jc) * (c.J - Jc) + c.a * c.a + c.b * c.b);
  const double S = std::max({dist,
                             GamutRayDistance(g.MappedGamut, c.polar.hue, c.polar.elevation,
                                              c.polar.radius, Jc, g.MappedBlackJ),
                             1.0});
  const double Dd = std::max(1.0, GamutRayDistance(g.DestGamut, c.shiftedHue, c.polar.elevation,
                                                   c.polar.radius, Jc, g.DestBlackJ));
  if (Dd >= L) {
    if (!(Dd > S)) {
      const double q = (Dd - L) / (S - L);
      if (q < 1) {
        const double x = (dist - L) / (S - L);
        const double F = K * q;
        if (F < x)
          dist = L + (Dd - L) * (K + (x - F) * (1 - K) / (1 - F));
        else if (q > 0)
          dist = L + (Dd - L) * (x / q);
        // q = 0 (destination exactly at the limit) and x <= 0: the limit of
        // the line above, the colour keeps its distance.
      }
    }
  } else {
    dist = Dd;
  }
  c.J = Jc + dist * std::sin(alpha);
  const double C2 = dist * std::cos(alpha);
  c.a = C2 * std::cos(c.shiftedHue);
  c.b = C2 * std::sin(c.shiftedHue);
}

}  // namespace

void GmaCompressKClip(const GmaContext &ctx, double &J, double &a, double &b) {
  const TGmaRecord &gma = ctx.gma;
  KClipColour c{J, a, b, std::sqrt(a * a + b * b), ToPolar(J, a, b), 0};
  if (c.C < 1) return;
  c.shiftedHue = c.polar.hue + GmaHueValue(gma, kGmaHueShift, c.polar.hue) * kGmaHueShiftRadians;
  // The hue's cusp and the lines to it from black and from white.
  const double T = 50 + 50 * GmaHueValue(gma, kGmaTarget, c.polar.hue);
  const double Cc = std::max(1.0, 50 + 50 * GmaHueValue(gma, kGmaTargetSpread, c.polar.hue));
  const double Jd = ctx.gamuts.DestBlackJ;
  const double sb = (T - Jd) / Cc;
  const double sw = (T - 100) / Cc;
  const bool belowBlackLine = (J - Jd) / c.C <= sb;
  const bool aboveWhiteLine = (J - 100) / c.C >= sw;

  if (!belowBlackLine && !aboveWhiteLine) {
    // Between the lines, nearer the axis than the cusp: clip toward the cusp
    // lightness without a knee.
    const double alpha = std::atan2(J - T, c.C);
    double dist = std::sqrt((J - T) * (J - T) + a * a + b * b);
    const double v = GamutRayDistance(ctx.gamuts.DestGamut, c.shiftedHue, c.polar.elevation,
                                      c.polar.radius, T, Jd);
    if (v > 0) dist = std::min(dist, v);
    J = T + dist * std::sin(alpha);
    const double C2 = dist * std::cos(alpha);
    a = C2 * std::cos(c.shiftedHue);
    b = C2 * std::sin(c.shiftedHue);
    return;
  }
  if (aboveWhiteLine && !belowBlackLine) {
    // Light colours: centre at black; the limit is where the line from the
    // origin through the colour meets the white line.
    const double Cx = 100 / (J / c.C - sw);
    const double Jx = Cx * J / c.C;
    CompressFrom(ctx, c, Jd, std::sqrt(Cx * Cx + (Jx - Jd) * (Jx - Jd)));
  } else if (belowBlackLine && !aboveWhiteLine) {
    // Dark colours: centre just below white; the limit is where the line from
    // white through the colour meets the black line.
    if (J > 98) {
      a = 0;
      b = 0;
      return;
    }
    const double s = (J - 100) / c.C;
    const double Cx = (100 - Jd) / (sb - s);
    const double Jx = 100 + s * Cx;
    CompressFrom(ctx, c, 99, std::sqrt(Cx * Cx + (Jx - 99) * (Jx - 99)));
  } else {
    // Beyond the cusp: centre where the line from the cusp through the colour
    // meets the axis.
    if (c.C == Cc) c.C = Cc + kCuspNudge;
    const double Jc = J - (J - T) * c.C / (c.C - Cc);
    CompressFrom(ctx, c, Jc, std::sqrt(Cc * Cc + (T - Jc) * (T - Jc)));
  }
  J = c.J;
  a = c.a;
  b = c.b;
}

void GmaCompressKClip(double &J, double &a, double &b) {
  GmaCompressKClip(CurrentGmaContext(), J, a, b);
}

}  // namespace kv::gamut
