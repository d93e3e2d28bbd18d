#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {
namespace {

constexpr double kOnPlane = 0.1;  // a cell point this close to the plane is taken as is

JabPoint Lerp(const JabPoint &p, const JabPoint &q, double t) {
  return {p.J + t * (q.J - p.J), p.a + t * (q.a - p.a), p.b + t * (q.b - p.b)};
}

}  // namespace

HuePlane MakeHuePlane(double hue) {
  return {hue, std::sin(hue), std::cos(hue), GamutHueIndex(hue)};
}

JabPoint GamutBoundaryInHuePlane(int j, const TGamutDescriptor &d, const HuePlane &plane) {
  j = std::clamp(j, 0, kGamutSteps - 1);
  const int k = plane.index;
  const int km = k == 0 ? kGamutSteps - 1 : k - 1;
  const int kp = k == kGamutSteps - 1 ? 0 : k + 1;
  JabPoint r = CellPoint(d.Cell(km, j));
  const JabPoint c = CellPoint(d.Cell(k, j));
  JabPoint s = CellPoint(d.Cell(kp, j));
  auto perp = [&](const JabPoint &p) { return -p.a * plane.sinHue + p.b * plane.cosHue; };
  double pr = perp(r), pc = perp(c), ps = perp(s);
  if (std::fabs(pr) < kOnPlane) return r;
  if (std::fabs(pc) < kOnPlane) return c;
  if (std::fabs(ps) < kOnPlane) return s;
  if (ps > pr) {
    std::swap(r, s);
    std::swap(pr, ps);
  }
  if (pr > 0 && pc < 0) return Lerp(r, c, -pr / (pc - pr));
  if (pc > 0 && ps < 0) return Lerp(c, s, -pc / (ps - pc));
  return Lerp(r, s, 0.5);
}

JabPoint GamutBoundaryInHuePlane(int j, const TGamutDescriptor &d, double hue) {
  return GamutBoundaryInHuePlane(j, d, MakeHuePlane(hue));
}

double GamutMaxChroma(const TGamutDescriptor &d, double hue) {
  const HuePlane plane = MakeHuePlane(hue);
  double best = 0;
  for (int j = 1; j <= kGamutSteps - 2; ++j) {
    const JabPoint p = GamutBoundaryInHuePlane(j, d, plane);
    best = std::max(best, std::sqrt(p.a * p.a + p.b * p.b));
  }
  return best;
}

double GamutMaxChroma(double hue) {
  return GamutMaxChroma(ColourEngine().gamuts.DestGamut, hue);
}

}  // namespace kv::gamut
