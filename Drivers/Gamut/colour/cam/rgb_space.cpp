/*
 * Builds an RGB space and converts colours through it. SetupRgbSpace has to run first, as it fills
 * the inverse matrix and the power table. Towards XYZ, a channel is looked up in the table and
 * then goes through the matrix; the way back applies the inverse matrix, clips, takes the root and
 * rounds.
 */
#include "Drivers/Gamut/colour/cam/rgb_space.h"

#include <cmath>

#include "Drivers/print_core/common/rounding.h"

namespace kv::gamut {
namespace {

inline int Clamp8(int v) {
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Clip one linear channel to 0 ... 1, noting clips beyond the tolerance.
inline double ClipChannel(double x, bool &outOfGamut) {
  // The negated test also sends NaN to 0, without raising the flag.
  if (!(x >= 0)) {
    if (x < -0.0001) outOfGamut = true;
    return 0;
  }
  if (x > 1) {
    // 1.00005 is clipped silently as rounding noise, 1.01 raises the flag.
    if (x > 1.0001) outOfGamut = true;
    return 1;
  }
  return x;
}

// With gamma 2.2, a linear 0.5 gives 255 * 0.7297 = 186.1, hence 186.
inline int ToChannel(double x, double gamma) {
  const double v = 255 * std::pow(x, 1 / gamma);
  // A degenerate gamma can push the power outside 0 ... 1.
  if (!(v >= 0)) return 0;
  if (v > 255) return 255;
  return static_cast<int>(RoundHalfEven(v));
}

}  // namespace

void SetupRgbSpace(TRgbSpace &space, const Mat3 &toXyz, const double gamma[3]) {
  space.ToXyz = toXyz;
  space.FromXyz = InvertByCofactors(toXyz);
  for (int c = 0; c < 3; ++c) {
    space.Gamma[c] = gamma[c];
    for (int v = 0; v < 256; ++v) space.Linear[c][v] = std::pow(v / 255.0, gamma[c]);
  }
  const Vec3 w = Mul(toXyz, {1, 1, 1});
  space.White = {w[0], w[1], w[2]};
}

Xyz RgbSpaceToXyz(const TRgbSpace &space, int r, int g, int b) {
  // Clamping keeps the index inside the 256 table entries.
  const Vec3 xyz = Mul(space.ToXyz, {space.Linear[0][Clamp8(r)], space.Linear[1][Clamp8(g)],
                                     space.Linear[2][Clamp8(b)]});
  return {xyz[0], xyz[1], xyz[2]};
}

Rgb8 XyzToRgbSpace(const TRgbSpace &space, const Xyz &xyz, bool &outOfGamut) {
  const Vec3 lin = Mul(space.FromXyz, {xyz.X, xyz.Y, xyz.Z});
  Rgb8 out;
  out.r = ToChannel(ClipChannel(lin[0], outOfGamut), space.Gamma[0]);
  out.g = ToChannel(ClipChannel(lin[1], outOfGamut), space.Gamma[1]);
  out.b = ToChannel(ClipChannel(lin[2], outOfGamut), space.Gamma[2]);
  return out;
}

}  // namespace kv::gamut
