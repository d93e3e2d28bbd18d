/*
 * Converts relative XYZ to lightness and rectangular chroma for one viewing condition, and back.
 * CamSetup has to fill the record first; both directions then only read it. The forward path adds
 * flare, adapts in Bradford space, compresses in Hunt-Pointer-Estevez space and derives hue,
 * lightness and chroma, and the inverse undoes these steps in the opposite order. Both share the
 * achromatic offset and the hue eccentricity, and a change to one direction alone breaks the round
 * trip.
 */
#include "Drivers/Gamut/colour/cam/ciecam97.h"

#include <cmath>

#include "Drivers/Gamut/colour/cam/matrix3.h"

namespace kv::gamut {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegrees = 180.0 / kPi;

constexpr Mat3 kBradford{
    {{0.8562, 0.3372, -0.1934}, {-0.8360, 1.8327, 0.0033}, {0.0357, -0.0469, 1.0112}}};
constexpr Mat3 kBradfordInverse{{{0.987399914919927, -0.1768250198556842, 0.1894251049357572},
                                 {0.4504351090445316, 0.4649328977527109, 0.0846319932027575},
                                 {-0.0139683251072516, 0.027806572501434, 0.9861617526058175}}};
// Hunt-Pointer-Estevez times the Bradford inverse, and its inverse.
constexpr Mat3 kToHpe{{{0.6962394300923846, 0.2492311682812913, 0.0545394016263241},
                       {0.3054822636273227, 0.5921282520433844, 0.1023894843292929},
                       {-0.0139683251072516, 0.027806572501434, 0.9861617526058175}}};
constexpr Mat3 kFromHpe{{{1.7605948990728097, -0.7400833814121892, -0.0205291236096116},
                         {-0.9170843265341294, 2.0826033118941054, -0.1655098145167107},
                         {0.0507964678367941, -0.0692054676442407, 1.0184084918427683}}};

// The achromatic offset of this model (CIECAM97s has 2.05).
constexpr double kAchromaticOffset = 3.05;
// 50 * 100 * 10/13, the saturation constant of the inverse.
constexpr double kInverseSaturation = 3846.153846153846;
// Responses are kept inside the compression's range so decompression never
// divides by zero.
constexpr double kMinResponse = -38;
// The poles of Decompress lie at 41 and -39, one unit beyond these limits.
constexpr double kMaxResponse = 40;

// Sign-symmetric response compression: 1 +/- 40 x/(x + 2).
inline double Compress(double fl, double v) {
  // Both branches give 1 at v = 0, so the curve has no jump there. Large positive v tends to 41,
  // large negative v to -39.
  if (v >= 0) {
    const double x = std::pow(fl * v, 0.73);
    return (41 * x + 2) / (x + 2);
  }
  const double x = std::pow(-fl * v, 0.73);
  return (2 - 39 * x) / (x + 2);
}

// Solves Compress for v, branch by branch. For ra = 21 the quotient is 40 / 20 = 2, the x from
// which Compress makes 84 / 4 = 21.
inline double Decompress(double invFl, double ra) {
  if (ra >= 1) return invFl * std::pow((2 * ra - 2) / (41 - ra), 1 / 0.73);
  return -invFl * std::pow((2 - 2 * ra) / (ra + 39), 1 / 0.73);
}

inline double ClampResponse(double v) {
  // NaN fails both comparisons below and would pass through unchanged.
  if (std::isnan(v)) return 1;  // the zero response
  if (v < kMinResponse) return kMinResponse;
  if (v > kMaxResponse) return kMaxResponse;
  return v;
}

inline double HueDegrees(double b, double a) {
  double h = std::atan2(b, a) * kDegrees;
  // atan2 gives -180 to 180 degrees, while the hue table runs from 0 to 360: -90 becomes 270.
  if (h < 0) h += 360;
  return h;
}

}  // namespace

// Takes the first segment whose end is not below h and interpolates in it. h = 55.07 lies half-way
// between 20.14 and 90 and gives 0.75.
double HueEccentricity(double h) {
  struct Segment {
    double start, end, eStart, eEnd;
  };
  // 0.8565 is where the blue-to-red segment reaches 0/360 degrees.
  static constexpr Segment kTable[] = {{0, 20.14, 0.8565, 0.8},
                                       {20.14, 90, 0.8, 0.7},
                                       {90, 164.25, 0.7, 1.0},
                                       {164.25, 237.53, 1.0, 1.2},
                                       {237.53, 360, 1.2, 0.8565}};
  const Segment *s = &kTable[4];
  if (h <= 20.14)
    s = &kTable[0];
  else if (h <= 90)
    s = &kTable[1];
  else if (h <= 164.25)
    s = &kTable[2];
  else if (h <= 237.53)
    s = &kTable[3];
  return s->eStart + (s->eEnd - s->eStart) * (h - s->start) / (s->end - s->start);
}

// A flare white with Y = 0 passes when flare is 0, because CamSetup then does not divide by it.
bool ValidViewing(const Xyz &white, double la, double flare, const Xyz &flareWhite) {
  const double values[] = {white.X, white.Y,      white.Z,      la,
                           flare,   flareWhite.X, flareWhite.Y, flareWhite.Z};
  for (double v : values)
    if (!std::isfinite(v)) return false;
  if (!(white.Y > 0) || !(la > 0) || flare < 0) return false;
  if (flare != 0 && !(flareWhite.Y > 0)) return false;
  return true;
}

void CamSetup(TCiecam97Model &m, std::int32_t surround, const Xyz &white, double yb, double la,
              double flare, const Xyz &flareWhite) {
  m.Surround = surround;
  m.White = white;
  // A background of 0 would make n zero and the 1 / n in Nbb infinite.
  m.Yb = yb < 0.005 ? 0.005 : yb;
  m.LA = la;
  m.Flare = flare;
  m.FlareWhite = flareWhite;

  switch (surround) {
    case kSurroundDark:
      m.c = 0.525, m.Nc = 0.8, m.F = 0.9;
      break;
    case kSurroundDim:
      m.c = 0.59, m.Nc = 0.95, m.F = 0.9;
      break;
    case kSurroundCutSheet:
      m.c = 0.41, m.Nc = 0.8, m.F = 0.9;
      break;
    default:
      m.c = 0.69, m.Nc = 1.0, m.F = 1.0;
      break;
  }

  // Without flare the flare colour plays no part (and may have Y = 0).
  const double s = flare == 0 ? 0.0 : flare * white.Y / flareWhite.Y;
  // This scale keeps the white's Y unchanged once flare is added. With a white Y of 1 and flare
  // 0.25 it is 0.8, the Y offset is 0.2, and the white comes out as 0.8 + 0.2 = 1.
  m.FlareScale = white.Y / (white.Y + s * flareWhite.Y);
  m.FlareOffset[0] = s * flareWhite.X * m.FlareScale;
  m.FlareOffset[1] = s * flareWhite.Y * m.FlareScale;
  m.FlareOffset[2] = s * flareWhite.Z * m.FlareScale;
  m.FlareUnscale = 1 / m.FlareScale;

  const Vec3 rgbw = Mul(kBradford, {white.X, white.Y, white.Z});
  m.D = m.F - m.F / (1 + 2 * std::pow(la, 0.25) + la * la / 300);
  Vec3 adapted;
  for (int i = 0; i < 3; ++i) {
    m.WhiteRGB[i] = rgbw[i];
    // With D = 1 the factor is the reciprocal of the white's response, so the white becomes 1 in
    // the channel; with D = 0 it is 1 and nothing is adapted.
    m.AdaptFactor[i] = m.D / rgbw[i] + 1 - m.D;
    adapted[i] = m.AdaptFactor[i] * rgbw[i];
    m.AdaptedWhite[i] = adapted[i];
  }
  const Vec3 hpe = Mul(kToHpe, adapted);

  m.n = m.Yb / white.Y;
  m.ChromaFactor = std::pow(1.64 - std::pow(0.29, m.n), 1.41);
  const double k = 1 / (5 * la + 1);
  const double k4 = k * k * k * k;
  m.FL = 0.2 * k4 * (5 * la) + 0.1 * (1 - k4) * (1 - k4) * std::cbrt(5 * la);
  m.Nbb = m.Ncb = 0.725 * std::pow(1 / m.n, 0.2);
  m.z = 1 + std::sqrt(m.n);

  for (int i = 0; i < 3; ++i) {
    m.WhiteHPE[i] = hpe[i];
    // The positive case is algebraically the same as Compress, but its rounding may differ in the
    // last digits, and these reach Aw and so each J.
    if (hpe[i] >= 0) {
      const double x = std::pow(m.FL * hpe[i], 0.73);
      m.WhiteCompressed[i] = 40 * x / (x + 2) + 1;
    } else {
      m.WhiteCompressed[i] = Compress(m.FL, hpe[i]);
    }
  }
  // The weights match those of q in CamForward, so without flare the white gives q = 1 and J =
  // 100. Three zero responses of 1 sum to 3.05, which the offset cancels.
  m.Aw = (2 * m.WhiteCompressed[0] + m.WhiteCompressed[1] + 0.05 * m.WhiteCompressed[2] -
          kAchromaticOffset) *
         m.Nbb;

  m.InvFL = 1 / m.FL;
  m.Jexponent = m.c * m.z;
  m.InvJexponent = 1 / (m.c * m.z);
  m.ChromaJexponent = 0.945 * m.n;
}

// Forms the opponent signals a1 and b1 from the compressed responses, keeps their direction as the
// hue and replaces their length by the chroma.
Jab CamForward(const TCiecam97Model &m, const Xyz &in) {
  const double x = m.FlareScale * in.X + m.FlareOffset[0];
  const double y = m.FlareScale * in.Y + m.FlareOffset[1];
  const double z = m.FlareScale * in.Z + m.FlareOffset[2];

  // Linear adaptation in all three channels (no exponent on blue).
  Vec3 rgb = Mul(kBradford, {x, y, z});
  for (int i = 0; i < 3; ++i) rgb[i] *= m.AdaptFactor[i];
  const Vec3 hpe = Mul(kToHpe, rgb);
  const double ra = Compress(m.FL, hpe[0]);
  const double ga = Compress(m.FL, hpe[1]);
  const double ba = Compress(m.FL, hpe[2]);

  const double a1 = ra - 12 * ga / 11 + ba / 11;
  const double b1 = (ra + ga - 2 * ba) / 9;
  const double h = HueDegrees(b1, a1);
  const double c1 = std::sqrt(a1 * a1 + b1 * b1);
  const double e = HueEccentricity(h);

  const double q = (2 * ra + ga + 0.05 * ba - kAchromaticOffset) * m.Nbb / m.Aw;
  // pow with a negative base and a fractional exponent gives NaN, so the sign is carried outside
  // it.
  const double j = q >= 0 ? std::pow(q, m.Jexponent) : -std::pow(-q, m.Jexponent);

  // The floor keeps dark colours from exploding in saturation. A stimulus
  // with negative components keeps its own denominator, except one that is
  // not positive, which would give an infinite or negative saturation.
  double t = ra + ga + 1.05 * ba;
  // Three zero responses give 1 + 1 + 1.05, which is exactly the floor.
  if (t < kAchromaticOffset && ((x >= 0 && y >= 0 && z >= 0) || !(t > 0))) t = kAchromaticOffset;
  const double s = 50 * c1 * 100 * e * (10.0 / 13.0) * m.Nc * m.Ncb / t;
  const double chroma =
      0.7487 * std::pow(s, 0.973) * std::pow(std::fabs(j), m.ChromaJexponent) * m.ChromaFactor;

  Jab out;
  out.J = 100 * j;
  // For a neutral colour the division would approach 0 / 0; a and b keep their default of 0
  // instead.
  if (c1 > 1e-10) {
    out.a = a1 * chroma / c1;
    out.b = b1 * chroma / c1;
  }
  return out;
}

// Rebuilds the opponent signals from hue and saturation, combines them with the achromatic sum k
// into three responses, and then undoes compression, adaptation and flare.
Xyz CamInverse(const TCiecam97Model &m, const Jab &in) {
  double j = in.J / 100;
  // Keeps the powers below away from a zero or negative base; the lowest J is therefore 0.01.
  if (!(j >= 0.0001)) j = 0.0001;  // also catches NaN
  const double a = in.a, b = in.b;
  const double h = HueDegrees(b, a);
  const double chroma = std::sqrt(a * a + b * b);
  const double e = HueEccentricity(h);

  const double q = std::pow(j, m.InvJexponent);
  double eFactor = std::pow(j, m.ChromaJexponent) * 0.7487 * m.ChromaFactor;
  if (eFactor < 0.000001) eFactor = 0.000001;
  const double s = std::pow(chroma / eFactor, 1 / 0.973);
  const double g = e * kInverseSaturation * m.Nc * m.Ncb;
  // Recovers the sum 2 * ra + ga + 0.05 * ba of the forward pass.
  const double k = q * m.Aw / m.Nbb + kAchromaticOffset;

  double a1 = a, b1 = b;
  if (!(std::fabs(a) < 1e-10 && std::fabs(b) < 1e-10)) {
    // Dividing by the larger component keeps the ratio within -1 to 1 and avoids a divisor near
    // zero.
    if (std::fabs(a) > std::fabs(b)) {
      // The square root below is positive whatever the sign of a, so the hue supplies it: a is
      // negative between 90 and 270 degrees.
      const double sign = (h > 90 && h <= 270) ? -1 : 1;
      const double r = b / a;
      // Solves s * t = g * c1 for a1, with the forward denominator t written as k - 11/23 * a1 -
      // 108/23 * b1.
      a1 = s * k / (std::sqrt(r * r + 1) * sign * g + (r * 108 / 23 + 11.0 / 23) * s);
      b1 = r * a1;
    } else {
      const double sign = (h > 180 && h <= 360) ? -1 : 1;
      const double t = a / b;
      b1 = s * k / (std::sqrt(t * t + 1) * sign * g + (t * 11 / 23 + 108.0 / 23) * s);
      a1 = t * b1;
    }
  }

  // Mirror of the forward floor on the saturation denominator.
  const double d = std::sqrt(a1 * a1 + b1 * b1) * g / kAchromaticOffset;
  // d below s means that the denominator solved for above lies under the floor. Stretching both
  // signals by s / d makes the saturation s with the floor as denominator and leaves the hue
  // alone.
  if (d < s) {
    a1 *= s / d;
    b1 *= s / d;
  }

  // 20 / 61 is 1 / 3.05, the share of k that each response has when a1 and b1 are 0.
  const double k1 = k * 20 / 61;
  const double ra = ClampResponse(k1 + 0.32145402708481824 * a1 + 0.2052744119743407 * b1);
  const double ga = ClampResponse(k1 - 0.6350677120456165 * a1 - 0.18602993585174626 * b1);
  const double ba = ClampResponse(k1 - 0.15680684248039914 * a1 - 4.490377761938703 * b1);

  Vec3 rgb =
      Mul(kFromHpe, {Decompress(m.InvFL, ra), Decompress(m.InvFL, ga), Decompress(m.InvFL, ba)});
  for (int i = 0; i < 3; ++i) rgb[i] /= m.AdaptFactor[i];
  const Vec3 xyz = Mul(kBradfordInverse, rgb);

  // The offset comes off before the scale is undone, because FlareOffset already contains
  // FlareScale.
  return {(xyz[0] - m.FlareOffset[0]) * m.FlareUnscale,
          (xyz[1] - m.FlareOffset[1]) * m.FlareUnscale,
          (xyz[2] - m.FlareOffset[2]) * m.FlareUnscale};
}

}  // namespace kv::gamut
