#pragma once
// The boundary of a descriptor cut by a plane of constant hue.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::gamut {

// A hue plane with what every evaluation in it needs, computed once.
struct HuePlane {
  double hue = 0;
  double sinHue = 0;
  double cosHue = 1;
  int index = 0;  // hue index of the plane's hue
};
HuePlane MakeHuePlane(double hue);

// Boundary point of row j in the plane, interpolated between the row's
// cells around the plane's hue. Inline: the ray search calls it for every
// row, and the neighbouring cells' indices then come out of its loop.
inline JabPoint GamutBoundaryInHuePlane(int j, const TGamutDescriptor &d, const HuePlane &plane);
JabPoint GamutBoundaryInHuePlane(int j, const TGamutDescriptor &d, double hue);

// Largest chroma of the boundary in the hue plane over rows 1 ... 19 (at least 0).
double GamutMaxChroma(const TGamutDescriptor &d, double hue);
// The same for the engine's DestGamut.
double GamutMaxChroma(double hue);

namespace boundary_detail {

inline constexpr double kOnPlane = 0.1;  // a cell point this close to the plane is taken as is

inline JabPoint Lerp(const JabPoint &p, const JabPoint &q, double t) {
  return {p.J + t * (q.J - p.J), p.a + t * (q.a - p.a), p.b + t * (q.b - p.b)};
}

}  // namespace boundary_detail

inline JabPoint GamutBoundaryInHuePlane(int j, const TGamutDescriptor &d, const HuePlane &plane) {
  j = std::clamp(j, 0, kGamutSteps - 1);
  const int k = plane.index;
  const int km = k == 0 ? kGamutSteps - 1 : k - 1;
  const int kp = k == kGamutSteps - 1 ? 0 : k + 1;
  JabPoint r = CellPoint(d.Cell(km, j));
  const JabPoint c = CellPoint(d.Cell(k, j));
  JabPoint s = CellPoint(d.Cell(kp, j));
  auto perp = [&](const JabPoint &p) { return -p.a * plane.sinHue + p.b * plane.cosHue; };
  double pr = perp(r), pc = perp(c), ps = perp(s);
  if (std::fabs(pr) < boundary_detail::kOnPlane) return r;
  if (std::fabs(pc) < boundary_detail::kOnPlane) return c;
  if (std::fabs(ps) < boundary_detail::kOnPlane) return s;
  if (ps > pr) {
    std::swap(r, s);
    std::swap(pr, ps);
  }
  if (pr > 0 && pc < 0) return boundary_detail::Lerp(r, c, -pr / (pc - pr));
  if (pc > 0 && ps < 0) return boundary_detail::Lerp(c, s, -pc / (ps - pc));
  return boundary_detail::Lerp(r, s, 0.5);
}

}  // namespace kv::gamut
