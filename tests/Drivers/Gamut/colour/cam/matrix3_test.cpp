/*
 * Checks the 3x3 inverse by multiplying it back to the identity, and its result for a matrix that
 * has none.
 */
#include "Drivers/Gamut/colour/cam/matrix3.h"

#include <gtest/gtest.h>

namespace {

using kv::gamut::InvertByCofactors;
using kv::gamut::Mat3;
using kv::gamut::MulMatrices;

TEST(Matrix3, CofactorInverseTimesMatrixIsIdentity) {
  const Mat3 cases[] = {
      {{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}},
      {{{0, 2, 0}, {0, 0, 3}, {4, 0, 0}}},  // a permutation: every cofactor sign matters
      {{{1, 2, 3}, {0, 1, 4}, {5, 6, 0}}},
  };
  for (const Mat3 &m : cases) {
    const Mat3 p = MulMatrices(m, InvertByCofactors(m));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(p.m[i][j], i == j ? 1.0 : 0.0, 1e-12) << i << j;
  }
}

TEST(Matrix3, SingularMatrixGivesZero) {
  // The second row is twice the first, so the determinant is -2 - 4 + 6 = 0, exact in doubles. The
  // inverse is then all zeros instead of infinities or NaN.
  const Mat3 singular{{{1, 2, 3}, {2, 4, 6}, {0, 1, 1}}};
  const Mat3 inv = InvertByCofactors(singular);
  for (const auto &row : inv.m)
    for (double v : row) EXPECT_EQ(v, 0);
}

}  // namespace
