#include "Drivers/Gamut/colour/cam/xyz_lab.h"

#include <cmath>

namespace kv::gamut {
namespace {

constexpr double kEpsilon = 0.008856;
constexpr double kKappa = 903.3;
constexpr double kLinearSlope = 7.787;
constexpr double kLinearOffset = 16.0 / 116.0;
// 1/7.787 as the inverse of the linear branch multiplies by it.
constexpr double kInverseSlope = 0.1284191601386927;
// f at the branch point; above it the inverse is the cube.
constexpr double kInverseBranch = 0.206893;
constexpr double kZeroBelow = 1e-7;
// 116 * 0.008856^(1/3) - 16: where the two branches of L meet.
const double kLBranch = 116 * std::cbrt(kEpsilon) - 16;

inline double F(double t) {
  return t <= kEpsilon ? kLinearSlope * t + kLinearOffset : std::cbrt(t);
}

inline double InverseF(double f) {
  return f > kInverseBranch ? f * f * f : (f - kLinearOffset) * kInverseSlope;
}

inline double ZeroTiny(double v) {
  return v < kZeroBelow ? 0.0 : v;
}

}  // namespace

Lab XYZToLab(const Xyz &white, const Xyz &xyz) {
  const double t = xyz.Y / white.Y;
  const double fy = F(t);
  Lab lab;
  lab.L = t <= kEpsilon ? kKappa * t : 116 * std::cbrt(t) - 16;
  lab.a = 500 * (F(xyz.X / white.X) - fy);
  lab.b = 200 * (fy - F(xyz.Z / white.Z));
  return lab;
}

Xyz LabToXYZ(const Xyz &white, const Lab &lab) {
  double t;
  if (lab.L >= kLBranch) {
    const double c = (lab.L + 16) / 116;
    t = c * c * c;
  } else {
    t = lab.L / kKappa;
  }
  const double fy = F(t);
  const double fx = fy + 0.002 * lab.a;
  const double fz = fy - 0.005 * lab.b;
  return {ZeroTiny(InverseF(fx) * white.X), ZeroTiny(t * white.Y),
          ZeroTiny(InverseF(fz) * white.Z)};
}

}  // namespace kv::gamut
