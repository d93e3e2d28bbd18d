#include "Drivers/Gamut/colour/cam/xyz_lab.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>

namespace {

using kv::gamut::Lab;
using kv::gamut::LabToXYZ;
using kv::gamut::Xyz;
using kv::gamut::XYZToLab;

constexpr Xyz kWhite{0.968, 1.0, 0.8867};
constexpr double kBranch = 0.008856;

Xyz Relative(double tx, double ty, double tz) {
  return {tx * kWhite.X, ty * kWhite.Y, tz * kWhite.Z};
}

// LittleCMS rounds the CIE constants differently (903.296 and 7.787037 for
// 903.3 and 7.787), so colours that touch the linear branch agree to a few
// 1e-4; on the cube-root branch the two agree to rounding.
TEST(XyzLab, MatchesLittleCmsOnBothBranches) {
  const cmsCIEXYZ white{kWhite.X, kWhite.Y, kWhite.Z};
  struct Case {
    double tx, ty, tz;
  } cases[] = {{1, 1, 1},
               {0.5, 0.5, 0.5},
               {0.9, 0.4, 0.1},
               {0.2, 0.005, 0.7},
               {0.001, 0.3, 0.02},
               {0.008, 0.008, 0.008},
               {0.0087, 0.0087, 0.0087},
               {0.0089, 0.0089, 0.0089},
               {0.05, 0.0001, 0.0},
               {1.2, 0.9, 0.2}};
  for (const auto &c : cases) {
    const bool linear = c.tx <= kBranch || c.ty <= kBranch || c.tz <= kBranch;
    const double tol = linear ? 5e-4 : 1e-9;
    const Xyz xyz = Relative(c.tx, c.ty, c.tz);
    const Lab got = XYZToLab(kWhite, xyz);
    const cmsCIEXYZ in{xyz.X, xyz.Y, xyz.Z};
    cmsCIELab want;
    cmsXYZ2Lab(&white, &want, &in);
    EXPECT_NEAR(got.L, want.L, tol) << c.tx << " " << c.ty << " " << c.tz;
    EXPECT_NEAR(got.a, want.a, tol) << c.tx << " " << c.ty << " " << c.tz;
    EXPECT_NEAR(got.b, want.b, tol) << c.tx << " " << c.ty << " " << c.tz;

    const cmsCIELab lab{got.L, got.a, got.b};
    cmsCIEXYZ back;
    cmsLab2XYZ(&white, &back, &lab);
    const Xyz mine = LabToXYZ(kWhite, got);
    EXPECT_NEAR(mine.X, back.X, linear ? 1e-5 : 1e-9) << c.tx;
    EXPECT_NEAR(mine.Y, back.Y, linear ? 1e-5 : 1e-9) << c.ty;
    EXPECT_NEAR(mine.Z, back.Z, linear ? 1e-5 : 1e-9) << c.tz;
  }
}

// The branch is chosen per ratio, for L and for f alike; 0.0087 is below the
// branch point and still linear, 0.0089 is above it.
TEST(XyzLab, BranchChoiceAtTheThreshold) {
  struct Case {
    double t, L;
  } cases[] = {
      {0.008, 7.2264}, {0.0087, 7.85871}, {0.008856, 7.9996248}, {0.0089, 8.03927273748743}};
  for (const auto &c : cases) {
    const Lab lab = XYZToLab(kWhite, Relative(c.t, c.t, c.t));
    EXPECT_NEAR(lab.L, c.L, 1e-12) << c.t;
    EXPECT_NEAR(lab.a, 0, 1e-12) << c.t;
  }
  // X on the linear branch, Y and Z on the cube root.
  const Lab xLinear = XYZToLab(kWhite, Relative(0.0087, 0.5, 0.5));
  EXPECT_NEAR(xLinear.a, -294.01129575067057, 1e-10);
  const Lab zLinear = XYZToLab(kWhite, Relative(0.5, 0.5, 0.0087));
  EXPECT_NEAR(zLinear.b, 117.60451830026824, 1e-10);
  const Lab xCube = XYZToLab(kWhite, Relative(0.0089, 0.5, 0.5));
  EXPECT_NEAR(xCube.a, -293.2327080890869, 1e-10);
}

TEST(XyzLab, InverseZeroesTinyAndNegativeComponents) {
  const Xyz black = LabToXYZ(kWhite, {0, 0, 0});
  EXPECT_EQ(black.X, 0);
  EXPECT_EQ(black.Y, 0);
  EXPECT_EQ(black.Z, 0);
  // a and b far enough out make f fall below the linear branch's zero.
  const Xyz noX = LabToXYZ(kWhite, {50, -300, 0});
  EXPECT_EQ(noX.X, 0);
  EXPECT_GT(noX.Y, 0.18);
  const Xyz noZ = LabToXYZ(kWhite, {50, 0, 300});
  EXPECT_EQ(noZ.Z, 0);
  const Xyz negative = LabToXYZ(kWhite, {-5, 0, 0});
  EXPECT_EQ(negative.Y, 0);
}

TEST(XyzLab, InverseBranchOfLightness) {
  // Below 116 * 0.008856^(1/3) - 16 = 7.99959 the lightness is linear.
  EXPECT_NEAR(LabToXYZ(kWhite, {7.9, 0, 0}).Y, 7.9 / 903.3, 1e-15);
  EXPECT_NEAR(LabToXYZ(kWhite, {8.0, 0, 0}).Y, std::pow(24.0 / 116, 3), 1e-15);
}

TEST(XyzLab, RoundTripOverBothBranches) {
  for (double tx : {0.0005, 0.004, 0.0087, 0.02, 0.3, 0.9, 1.1})
    for (double ty : {0.0005, 0.004, 0.0087, 0.02, 0.3, 0.9})
      for (double tz : {0.0005, 0.004, 0.0087, 0.02, 0.3, 0.9}) {
        const Xyz in = Relative(tx, ty, tz);
        const Xyz back = LabToXYZ(kWhite, XYZToLab(kWhite, in));
        EXPECT_NEAR(back.X, in.X, 1e-7) << tx << " " << ty << " " << tz;
        EXPECT_NEAR(back.Y, in.Y, 1e-7) << tx << " " << ty << " " << tz;
        EXPECT_NEAR(back.Z, in.Z, 1e-7) << tx << " " << ty << " " << tz;
      }
}

}  // namespace
