#include "Drivers/Gamut/colour/gamut/gamut_ray_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Drivers/Gamut/colour/gamut/gamut_ray_frame.h"

namespace kv::gamut {
namespace {

using namespace ray_detail;

// Cells beyond this (a damaged profile) get no bound: within it the rounding
// of the exact computation stays far below kMargin.
constexpr double kLargestBounded = 1e4;
// How far beyond kOnRay a bound must lie for the computed point to lie beyond
// it too, whatever the rounding of the interpolation, the chroma and the
// rotation.
constexpr double kMargin = 1e-6;

// Which side of the ray a point lies on, as the walk sees it: +1 or -1 at
// least kOnRay away, 0 nearer (or unknown).
inline int Side(double y) {
  if (std::fabs(y) < kOnRay || std::isnan(y)) return 0;
  return y < 0 ? -1 : 1;
}

// Distance of the triangle p, q, r in the a-b plane from the origin (0 when
// it holds the origin).
double DistanceFromAxis(const double (&a)[3], const double (&b)[3]) {
  auto cross = [&](int u, int v) { return a[u] * b[v] - a[v] * b[u]; };
  const double c0 = cross(0, 1), c1 = cross(1, 2), c2 = cross(2, 0);
  if ((c0 >= 0 && c1 >= 0 && c2 >= 0) || (c0 <= 0 && c1 <= 0 && c2 <= 0)) return 0.0;
  double best = std::numeric_limits<double>::infinity();
  for (int u = 0; u < 3; ++u) {
    const int v = (u + 1) % 3;
    const double da = a[v] - a[u], db = b[v] - b[u];
    const double len2 = da * da + db * db;
    const double t = len2 > 0 ? std::clamp(-(a[u] * da + b[u] * db) / len2, 0.0, 1.0) : 0.0;
    const double x = a[u] + t * da, y = b[u] + t * db;
    best = std::min(best, std::sqrt(x * x + y * y));
  }
  return best;
}

}  // namespace

GamutRayBounds MakeGamutRayBounds(const TGamutDescriptor &d) {
  GamutRayBounds b;
  const double none = std::numeric_limits<double>::quiet_NaN();
  for (int k = 0; k < kGamutSteps; ++k) {
    const int km = k == 0 ? kGamutSteps - 1 : k - 1;
    const int kp = k == kGamutSteps - 1 ? 0 : k + 1;
    for (int j = 0; j < kGamutSteps; ++j) {
      double lo = std::numeric_limits<double>::infinity(), hi = -lo, cmax = 0;
      double as[3], bs[3];
      bool bounded = true;
      int n = 0;
      for (int col : {km, k, kp}) {
        const TGamutSegment &s = d.Cell(col, j);
        const double J = s.J, a = s.A, bb = s.B;
        for (double v : {J, a, bb})
          if (!(std::fabs(v) <= kLargestBounded)) bounded = false;
        lo = std::min(lo, J);
        hi = std::max(hi, J);
        cmax = std::max(cmax, std::sqrt(a * a + bb * bb));
        as[n] = a;
        bs[n++] = bb;
      }
      b.Jmin[k][j] = bounded ? lo : none;
      b.Jmax[k][j] = bounded ? hi : none;
      b.Cmin[k][j] = bounded ? DistanceFromAxis(as, bs) : none;
      b.Cmax[k][j] = bounded ? cmax : none;
    }
  }
  return b;
}

double GamutRayDistanceAt(const TGamutDescriptor &d, const GamutRayBounds &bounds,
                          const HuePlane &plane, double Cp, double Jp, double Jc, double Jblack) {
  if (!(Cp > kNeutralChroma)) return AlongTheAxis(Jp, Jc, Jblack);
  const RayFrame ray(Cp, Jp, Jc);
  const int k = plane.index;
  // side[j + 1] for rows 0 ... 20; side[0] is the black point, side[22] white.
  constexpr int kPoints = kGamutSteps + 2;
  int side[kPoints];
  double xs[kPoints], ys[kPoints];
  ray.Rotate(0.0, Jblack, xs[0], ys[0]);
  ray.Rotate(0.0, 100.0, xs[kPoints - 1], ys[kPoints - 1]);
  side[0] = Side(ys[0]);
  side[kPoints - 1] = Side(ys[kPoints - 1]);
  const double sa = ray.sa, ca = ray.ca;
  for (int j = 0; j < kGamutSteps; ++j) {
    // y = ca (J - Jc) - sa C over J in [Jmin, Jmax] and C in [Cmin, Cmax]
    // (ca > 0).
    const double low = ca * (bounds.Jmin[k][j] - Jc), high = ca * (bounds.Jmax[k][j] - Jc);
    const double far = sa * bounds.Cmax[k][j], near = sa * bounds.Cmin[k][j];
    const double yLow = sa >= 0 ? low - far : low - near;
    const double yHigh = sa >= 0 ? high - near : high - far;
    side[j + 1] = yLow > kOnRay + kMargin ? 1 : (yHigh < -(kOnRay + kMargin) ? -1 : 0);
  }
  // Compute every row that is not known to lie on the same side as both of
  // its neighbours.
  for (int i = 1; i <= kGamutSteps; ++i) {
    if (side[i] != 0 && side[i] == side[i - 1] && side[i] == side[i + 1]) continue;
    const JabPoint p = GamutBoundaryInHuePlane(i - 1, d, plane);
    ray.Rotate(std::sqrt(p.a * p.a + p.b * p.b), p.J, xs[i], ys[i]);
  }
  // The plain walk, from white down to black; a step between two points known
  // to lie on one side adds nothing there and is passed over.
  double result = -1.0;
  for (int i = kGamutSteps; i >= 1; --i) {
    const int prev = i + 1;
    if (side[i] != 0 && side[i] == side[prev]) continue;
    if (std::fabs(ys[prev]) < kOnRay)
      result = std::max(result, xs[prev]);
    else if (std::fabs(ys[i]) < kOnRay)
      result = std::max(result, xs[i]);
    else if ((ys[prev] < 0) != (ys[i] < 0))
      result = std::max(result, Crossing(xs[prev], ys[prev], xs[i], ys[i]));
  }
  if (!(side[1] != 0 && side[1] == side[0]) && (ys[1] < 0) != (ys[0] < 0))
    result = std::max(result, Crossing(xs[1], ys[1], xs[0], ys[0]));
  return result;
}

}  // namespace kv::gamut
