/*
 * Converts between XYZ and L*a*b* relative to a given white, and supplies the derivatives that a
 * descent on Lab error needs. F and FInverse are the two directions of the same curve, and DF is
 * the slope of F; a change to one must be carried into the others.
 */
#include "tools/CompileProfile/model/cie.h"

#include <cmath>

namespace kv::compiler {
namespace {

constexpr double kEpsilon = 216.0 / 24389.0;  // (6/29)^3
constexpr double kKappa = 24389.0 / 27.0;     // (29/3)^3

double F(double t) {
  // Both branches meet at kEpsilon: kKappa times it is 8, and 24 / 116 equals its cube root, 6 /
  // 29.
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double DF(double t) {
  if (t > kEpsilon) {
    double c = std::cbrt(t);
    return 1.0 / (3.0 * c * c);
  }
  return kKappa / 116.0;
}

double FInverse(double f) {
  double f3 = f * f * f;
  return f3 > kEpsilon ? f3 : (116.0 * f - 16.0) / kKappa;
}

}  // namespace

Vec3 XyzToLab(const Vec3 &xyz, const Vec3 &white) {
  double fx = F(xyz[0] / white[0]);
  double fy = F(xyz[1] / white[1]);
  double fz = F(xyz[2] / white[2]);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Vec3 LabToXyz(const Vec3 &lab, const Vec3 &white) {
  double fy = (lab[0] + 16.0) / 116.0;
  double fx = fy + lab[1] / 500.0;
  double fz = fy - lab[2] / 200.0;
  return {FInverse(fx) * white[0], FInverse(fy) * white[1], FInverse(fz) * white[2]};
}

LabWithJacobian XyzToLabJacobian(const Vec3 &xyz, const Vec3 &white) {
  LabWithJacobian r;
  r.lab = XyzToLab(xyz, white);
  // The division by white is the chain rule for the ratio passed to F.
  double dx = DF(xyz[0] / white[0]) / white[0];
  double dy = DF(xyz[1] / white[1]) / white[1];
  double dz = DF(xyz[2] / white[2]) / white[2];
  r.dLab[0] = {0.0, 116.0 * dy, 0.0};
  r.dLab[1] = {500.0 * dx, -500.0 * dy, 0.0};
  r.dLab[2] = {0.0, 200.0 * dy, -200.0 * dz};
  return r;
}

double DeltaE76(const Vec3 &lab1, const Vec3 &lab2) {
  double dl = lab1[0] - lab2[0], da = lab1[1] - lab2[1], db = lab1[2] - lab2[2];
  return std::sqrt(dl * dl + da * da + db * db);
}

}  // namespace kv::compiler
