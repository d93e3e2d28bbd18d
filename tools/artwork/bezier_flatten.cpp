#include "tools/artwork/bezier_flatten.h"

#include <algorithm>
#include <cmath>

namespace kv::artwork {

int CurveSegments(CutPoint p0, CutPoint p1, CutPoint p2, CutPoint p3, double tolerance) {
  // n segments stay within tol of the curve when n >= sqrt(3/4 * M / tol),
  // M the larger second difference of the control polygon.
  const double ax = p0.x - 2 * p1.x + p2.x, ay = p0.y - 2 * p1.y + p2.y;
  const double bx = p1.x - 2 * p2.x + p3.x, by = p1.y - 2 * p2.y + p3.y;
  const double m = std::max(std::hypot(ax, ay), std::hypot(bx, by));
  if (!(tolerance > 0) || !std::isfinite(m)) return kMaxCurveSegments;
  const double n = std::ceil(std::sqrt(0.75 * m / tolerance));
  return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxCurveSegments)));
}

void FlattenCurve(CutPoint p0, CutPoint p1, CutPoint p2, CutPoint p3, double tolerance,
                  std::vector<CutPoint> *out) {
  const int n = CurveSegments(p0, p1, p2, p3, tolerance);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    out->push_back({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
                    b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
  }
}

}  // namespace kv::artwork
