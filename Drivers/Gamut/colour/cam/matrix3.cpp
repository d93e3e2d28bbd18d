/*
 * Multiplies and inverts the engine's 3 x 3 matrices, with the determinant serving both as
 * singularity test and as divisor.
 */
#include "Drivers/Gamut/colour/cam/matrix3.h"

namespace kv::gamut {

// Applied to a column vector, the product acts as b first and then a, so the argument order
// matters.
Mat3 MulMatrices(const Mat3 &a, const Mat3 &b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  return r;
}

double Determinant(const Mat3 &a) {
  const auto &m = a.m;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Mat3 InvertByCofactors(const Mat3 &a) {
  Mat3 r;
  const double det = Determinant(a);
  // r is still all zeros from its member initialiser here.
  if (det == 0) return r;
  const auto &m = a.m;
  // Cofactor C(i, j) lands transposed at r(j, i): the adjugate.
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  // Entries whose indices add up to an odd number carry the minus sign: rows (1 2 0), (0 1 0), (0
  // 0 1) have determinant 1 and give -2 here.
  r.m[0][1] = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]) / det;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  r.m[1][0] = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]) / det;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  r.m[1][2] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]) / det;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  r.m[2][1] = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]) / det;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  return r;
}

}  // namespace kv::gamut
