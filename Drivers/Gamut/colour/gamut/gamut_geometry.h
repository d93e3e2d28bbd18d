#pragma once
// Vector arithmetic on Jab points taken as (a, b, J), shared by the fills,
// the smoothing and the boundary walk.
#include <cmath>

#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::gamut::geo {

struct Vec {
  double a = 0, b = 0, J = 0;
};
inline Vec V(const JabPoint &p) {
  return {p.a, p.b, p.J};
}
inline JabPoint P(const Vec &v) {
  return {v.J, v.a, v.b};
}
inline Vec operator+(const Vec &x, const Vec &y) {
  return {x.a + y.a, x.b + y.b, x.J + y.J};
}
inline Vec operator-(const Vec &x, const Vec &y) {
  return {x.a - y.a, x.b - y.b, x.J - y.J};
}
inline Vec operator*(double t, const Vec &x) {
  return {t * x.a, t * x.b, t * x.J};
}
inline double Dot(const Vec &x, const Vec &y) {
  return x.a * y.a + x.b * y.b + x.J * y.J;
}
inline Vec Cross(const Vec &x, const Vec &y) {
  return {x.b * y.J - x.J * y.b, x.J * y.a - x.a * y.J, x.a * y.b - x.b * y.a};
}
inline double Length(const Vec &x) {
  return std::sqrt(Dot(x, x));
}

// Point of the chord from -> to where it meets the plane {p : n.p = offset};
// the midpoint when the chord runs parallel to the plane.
inline Vec ChordCrossing(const Vec &from, const Vec &to, const Vec &n, double offset) {
  const Vec d = to - from;
  const double den = Dot(n, d);
  const double t = den == 0 ? 0.5 : (offset - Dot(n, from)) / den;
  return from + t * d;
}

// Normal of the plane through the J axis containing the direction (a, b).
inline Vec HuePlaneNormal(double a, double b) {
  return Cross({0, 0, -100}, {a, b, 0});
}

// Normal of the plane through the centre (0, 0, 50) spanned by the cell's
// direction from the centre and the horizontal tangent of hue column i.
inline Vec ElevationPlaneNormal(const JabPoint &cell, int column) {
  const double theta = CellCentreHue(column) - kGamutPi / 2;
  const Vec tangent{1000 * std::cos(theta), 1000 * std::sin(theta), 0};
  return Cross({cell.a, cell.b, cell.J - 50}, tangent);
}
inline constexpr Vec kCentre{0, 0, 50};

}  // namespace kv::gamut::geo
