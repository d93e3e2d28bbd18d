#pragma once
// Plain CIE colorimetry for the printer model: XYZ and L*a*b* against any
// white, and the Jacobian of the Lab conversion (the separation solver needs
// it). Measurements arrive as D50 values; the model works in media-relative
// Lab, i.e. against the paper's own XYZ as white.
#include <array>

namespace kv::compiler {

using Vec3 = std::array<double, 3>;

// D50, 2 degree observer, Y = 1 (the white of measurement files).
inline constexpr Vec3 kD50White{0.9642, 1.0, 0.8249};

Vec3 XyzToLab(const Vec3 &xyz, const Vec3 &white);
Vec3 LabToXyz(const Vec3 &lab, const Vec3 &white);

// Lab of xyz and d(L, a, b)/d(X, Y, Z) (row per Lab component).
struct LabWithJacobian {
  Vec3 lab;
  std::array<Vec3, 3> dLab;
};
LabWithJacobian XyzToLabJacobian(const Vec3 &xyz, const Vec3 &white);

// CIE 1976 colour difference.
double DeltaE76(const Vec3 &lab1, const Vec3 &lab2);

}  // namespace kv::compiler
