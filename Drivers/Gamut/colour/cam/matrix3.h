#pragma once
// 3 x 3 matrices of the colour engine (row-major) and their products with
// column vectors.
#include <array>

namespace kv::gamut {

using Vec3 = std::array<double, 3>;

struct Mat3 {
  double m[3][3] = {};
};

inline Vec3 Mul(const Mat3 &a, const Vec3 &v) {
  return {a.m[0][0] * v[0] + a.m[0][1] * v[1] + a.m[0][2] * v[2],
          a.m[1][0] * v[0] + a.m[1][1] * v[1] + a.m[1][2] * v[2],
          a.m[2][0] * v[0] + a.m[2][1] * v[1] + a.m[2][2] * v[2]};
}

Mat3 MulMatrices(const Mat3 &a, const Mat3 &b);

double Determinant(const Mat3 &a);

// Inverse by cofactors (the adjugate divided by the determinant). A matrix
// whose determinant is exactly 0 gives the zero matrix, so a degenerate
// monitor description maps every colour to black instead of to infinities.
Mat3 InvertByCofactors(const Mat3 &a);

}  // namespace kv::gamut
