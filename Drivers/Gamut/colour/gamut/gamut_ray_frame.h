#pragma once
// What the two forms of the ray search share: the handling of rays along the
// axis, the ray's frame and the crossing of a boundary segment.
#include <cmath>

namespace kv::gamut::ray_detail {

inline constexpr double kNeutralChroma = 1.5;  // rays this close to the axis run along it
inline constexpr double kNeutralStep = 0.15;   // grey within this of the centre lightness stays
inline constexpr double kOnRay = 0.1;          // boundary points this close to the ray lie on it

// Rays at chroma Cp <= kNeutralChroma run along the axis: to black below, to
// white above, 0 within kNeutralStep of Jc.
inline double AlongTheAxis(double Jp, double Jc, double Jblack) {
  const double t = Jp - Jc;
  if (t < -kNeutralStep) return std::fabs(Jblack - Jc);
  if (t <= kNeutralStep) return 0.0;
  return std::fabs(100.0 - Jc);
}

// The ray from (0, Jc) through (Cp, Jp): x along it, y across it. cos and sin
// of atan(t) are 1 / h and t / h with h = sqrt(1 + t^2), without the three
// calls (within a few units in the last place of them).
struct RayFrame {
  RayFrame(double Cp, double Jp, double Jc_) : Jc(Jc_) {
    const double t = (Jp - Jc) / Cp;
    const double h = std::sqrt(1.0 + t * t);
    ca = 1.0 / h;
    sa = t / h;
  }
  void Rotate(double C, double J, double &x, double &y) const {
    x = ca * C + sa * (J - Jc);
    y = -sa * C + ca * (J - Jc);
  }
  double Jc, ca = 1, sa = 0;
};

// Where the segment from (xPrev, yPrev) to (x, y) crosses the ray.
inline double Crossing(double xPrev, double yPrev, double x, double y) {
  return xPrev - yPrev * (x - xPrev) / (y - yPrev);
}

}  // namespace kv::gamut::ray_detail
