/*
 * Measures how far the gamut boundary lies from a point on the lightness axis in a given
 * direction. Both searches stay in one hue plane, where a row of cells gives one boundary point,
 * and rotate the points so that the direction becomes the x axis: where y passes through 0, x is
 * the distance. The ray search starts at Jc and walks every row from white to black; the radius
 * search starts at J = 50 and uses two neighbouring points.
 */
#include "Drivers/Gamut/colour/gamut/gamut_ray.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_ray_frame.h"

namespace kv::gamut {
namespace {

using namespace ray_detail;
constexpr double kAngleTolerance = 0.001;

}  // namespace

double GamutRayDistance(const TGamutDescriptor &d, const HuePlane &plane, double elevation,
                        double radius, double Jc, double Jblack) {
  return GamutRayDistanceAt(d, plane, radius * std::cos(elevation),
                            radius * std::sin(elevation) + 50.0, Jc, Jblack);
}

double GamutRayDistanceAt(const TGamutDescriptor &d, const HuePlane &plane, double Cp, double Jp,
                          double Jc, double Jblack) {
  // Written as a negation so that a NaN chroma also goes this way; it keeps RayFrame from dividing
  // by zero, too.
  if (!(Cp > kNeutralChroma)) return AlongTheAxis(Jp, Jc, Jblack);
  const RayFrame ray(Cp, Jp, Jc);
  // The boundary's rows first, then the walk along them: the rows do not
  // depend on one another, so their work overlaps.
  double rowC[kGamutSteps], rowJ[kGamutSteps];
  for (int j = 0; j < kGamutSteps; ++j) {
    const JabPoint p = GamutBoundaryInHuePlane(j, d, plane);
    rowC[j] = std::sqrt(p.a * p.a + p.b * p.b);
    rowJ[j] = p.J;
  }
  double result = -1.0;
  double xPrev, yPrev;
  ray.Rotate(0.0, 100.0, xPrev, yPrev);
  // The farthest crossing wins. For a level ray at Jc = 50, rows at (C, J) = (30, 60) and (40, 45)
  // have y = 10 and -5 and cross at x = 30 + 10 * 10 / 15 = 36.7.
  for (int j = kGamutSteps - 1; j >= 0; --j) {
    double x, y;
    ray.Rotate(rowC[j], rowJ[j], x, y);
    if (std::fabs(yPrev) < kOnRay)
      result = std::max(result, xPrev);
    else if (std::fabs(y) < kOnRay)
      result = std::max(result, x);
    else if ((yPrev < 0) != (y < 0))
      result = std::max(result, Crossing(xPrev, yPrev, x, y));
    xPrev = x;
    yPrev = y;
  }
  double x, y;
  ray.Rotate(0.0, Jblack, x, y);
  // The last piece, from row 0 to the black point, closes the boundary.
  if ((yPrev < 0) != (y < 0)) result = std::max(result, Crossing(xPrev, yPrev, x, y));
  return result;
}

double GamutRayDistance(const TGamutDescriptor &d, double hue, double elevation, double radius,
                        double Jc, double Jblack) {
  return GamutRayDistance(d, MakeHuePlane(hue), elevation, radius, Jc, Jblack);
}

double GamutRadiusAt(const TGamutDescriptor &d, double hue, double elevation, double radius,
                     double Jbottom, double blackJ) {
  // blackJ matters only here, near the axis; elsewhere the lower end is Jbottom.
  if (!(radius * std::cos(elevation) > 1.0))
    return elevation >= 0 ? 50.0 : std::fabs(blackJ - 50.0);
  const HuePlane plane = MakeHuePlane(hue);
  const int row = GamutSegmentIndex(hue, elevation).elevation;
  auto polarInPlane = [&](int j, double &el, double &r) {
    const PolarPoint p = ToPolar(GamutBoundaryInHuePlane(j, d, plane));
    el = p.elevation;
    r = p.radius;
  };
  double el1, r1;
  polarInPlane(row, el1, r1);
  if (std::fabs(elevation - el1) < kAngleTolerance) return r1;
  // The row's point need not lie at the segment's centre, so its actual elevation decides on which
  // side the second point is taken.
  const int g = elevation <= el1 ? row - 1 : row + 1;
  double el2, r2;
  if (g > kGamutSteps - 1) {
    el2 = kGamutPi / 2;
    r2 = 50.0;
  } else if (g < 0) {
    el2 = -kGamutPi / 2;
    r2 = std::fabs(Jbottom - 50.0);
  } else {
    polarInPlane(g, el2, r2);
  }
  if (std::fabs(elevation - el2) < kAngleTolerance) return r2;
  const double x1 = std::cos(el1 - elevation) * r1, y1 = std::sin(el1 - elevation) * r1;
  const double x2 = std::cos(el2 - elevation) * r2, y2 = std::sin(el2 - elevation) * r2;
  if (std::fabs(y2) < kOnRay) return r2;
  if (std::fabs(y1) < kOnRay) return r1;
  // Linear interpolation to y = 0: (60, 4) and (50, -4) give t = 0.5 and radius 55.
  const double t = y1 == y2 ? 0.5 : -y1 / (y2 - y1);
  return x1 + t * (x2 - x1);
}

double GamutRadiusAt(const TGamutDescriptor &d, double hue, double elevation, double radius,
                     double Jbottom) {
  return GamutRadiusAt(d, hue, elevation, radius, Jbottom, ColourEngine().gamuts.DestBlackJ);
}

}  // namespace kv::gamut
