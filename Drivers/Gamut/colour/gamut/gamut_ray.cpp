#include "Drivers/Gamut/colour/gamut/gamut_ray.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {
namespace {

constexpr double kNeutralChroma = 1.5;  // rays this close to the axis run along it
constexpr double kNeutralStep = 0.15;   // grey within this of the centre lightness stays there
constexpr double kOnRay = 0.1;          // boundary points this close to the ray lie on it
constexpr double kAngleTolerance = 0.001;

}  // namespace

double GamutRayDistance(const TGamutDescriptor &d, const HuePlane &plane, double elevation,
                        double radius, double Jc, double Jblack) {
  return GamutRayDistanceAt(d, plane, radius * std::cos(elevation),
                            radius * std::sin(elevation) + 50.0, Jc, Jblack);
}

double GamutRayDistanceAt(const TGamutDescriptor &d, const HuePlane &plane, double Cp, double Jp,
                          double Jc, double Jblack) {
  if (!(Cp > kNeutralChroma)) {
    const double t = Jp - Jc;
    if (t < -kNeutralStep) return std::fabs(Jblack - Jc);
    if (t <= kNeutralStep) return 0.0;
    return std::fabs(100.0 - Jc);
  }
  // The ray's direction: cos and sin of atan(t) are 1 / h and t / h with
  // h = sqrt(1 + t^2), without the three calls (within a few units in the
  // last place of them).
  const double t = (Jp - Jc) / Cp;
  const double h = std::sqrt(1.0 + t * t);
  const double ca = 1.0 / h, sa = t / h;
  auto rotate = [&](double C, double J, double &x, double &y) {
    x = ca * C + sa * (J - Jc);
    y = -sa * C + ca * (J - Jc);
  };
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
  rotate(0.0, 100.0, xPrev, yPrev);
  for (int j = kGamutSteps - 1; j >= 0; --j) {
    double x, y;
    rotate(rowC[j], rowJ[j], x, y);
    if (std::fabs(yPrev) < kOnRay)
      result = std::max(result, xPrev);
    else if (std::fabs(y) < kOnRay)
      result = std::max(result, x);
    else if ((yPrev < 0) != (y < 0))
      result = std::max(result, xPrev - yPrev * (x - xPrev) / (y - yPrev));
    xPrev = x;
    yPrev = y;
  }
  double x, y;
  rotate(0.0, Jblack, x, y);
  if ((yPrev < 0) != (y < 0)) result = std::max(result, xPrev - yPrev * (x - xPrev) / (y - yPrev));
  return result;
}

double GamutRayDistance(const TGamutDescriptor &d, double hue, double elevation, double radius,
                        double Jc, double Jblack) {
  return GamutRayDistance(d, MakeHuePlane(hue), elevation, radius, Jc, Jblack);
}

double GamutRadiusAt(const TGamutDescriptor &d, double hue, double elevation, double radius,
                     double Jbottom, double blackJ) {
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
  const double t = y1 == y2 ? 0.5 : -y1 / (y2 - y1);
  return x1 + t * (x2 - x1);
}

double GamutRadiusAt(const TGamutDescriptor &d, double hue, double elevation, double radius,
                     double Jbottom) {
  return GamutRadiusAt(d, hue, elevation, radius, Jbottom, ColourEngine().gamuts.DestBlackJ);
}

}  // namespace kv::gamut
