/*
 * Keeps a gamut boundary as a grid of hue and elevation segments around the centre J = 50, a = b =
 * 0. A colour is turned into polar form, its two angles choose the cell, and it replaces the
 * cell's point if it lies farther out. The radius given at a reset is therefore the floor that
 * added points must exceed.
 */
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {
namespace {}  // namespace

void GamutResetCells(TGamutDescriptor &d, double r0) {
  for (int i = 0; i < kGamutSteps; ++i) {
    for (int j = 0; j < kGamutSteps; ++j) {
      TGamutSegment &s = d.Cell(i, j);
      const double hue = CellCentreHue(i);
      const double elevation = CellCentreElevation(j);
      s.Hue = static_cast<float>(hue);
      s.Elevation = static_cast<float>(elevation);
      s.Radius = static_cast<float>(r0);
      SetCellPoint(s, FromPolar(hue, elevation, r0));
      s.Count = 0;
    }
  }
}

namespace {

int StepIndex(double scaled) {
  // Not-a-number and negative values (which the callers' ranges exclude) must
  // still give a valid index.
  if (!(scaled > 0)) return 0;
  // A hue of exactly 2 pi scales to 21 and must land in the last segment, 20.
  if (scaled >= kGamutSteps - 1) return kGamutSteps - 1;
  return static_cast<int>(scaled);
}

}  // namespace

// Avoids GamutReset, which calls ColourEngine(): the engine's own descriptors are constructed
// while that static is still being initialised.
TGamutDescriptor::TGamutDescriptor() {
  GamutResetCells(*this, 0.0);
}

// J = 90, a = 30, b = 0 gives hue 0, elevation atan2(40, 30) = 0.927 and radius 50.
PolarPoint ToPolar(double J, double a, double b) {
  const double C = std::sqrt(a * a + b * b);
  const double dJ = J - 50.0;
  return {std::atan2(b, a), std::atan2(dJ, C), std::sqrt(C * C + dJ * dJ)};
}

JabPoint FromPolar(double hue, double elevation, double radius) {
  const double C = radius * std::cos(elevation);
  return {radius * std::sin(elevation) + 50.0, C * std::cos(hue), C * std::sin(hue)};
}

int GamutHueIndex(double hue) {
  // atan2 delivers -pi to pi, the segments count from 0. A hue of -pi/2 becomes 3 pi/2, scales to
  // 15.75 and falls in segment 15.
  if (hue < 0) hue += kGamutTwoPi;
  return StepIndex(hue * kGamutSteps / kGamutTwoPi);
}

SegmentIndex GamutSegmentIndex(double hue, double elevation) {
  return {GamutHueIndex(hue), StepIndex((elevation + kGamutPi / 2) * kGamutSteps / kGamutPi)};
}

void GamutReset(TGamutDescriptor &d, double r0) {
  GamutResetCells(d, r0);
  GamutState &g = ColourEngine().gamuts;
  // The point straight below the centre at radius r0 has J = 50 - r0, so the recorded black
  // follows the reset.
  if (&d == &g.DestGamut) g.DestBlackJ = 50.0 - r0;
}

void GamutAddPoint(TGamutDescriptor &d, double J, double a, double b) {
  // Below a chroma of 0.5 the hue is too unstable to choose a segment. NaN passes this test and is
  // stopped by the radius check.
  if (a * a + b * b < 0.25) return;
  const PolarPoint p = ToPolar(J, a, b);
  if (!std::isfinite(p.radius)) return;
  const SegmentIndex idx = GamutSegmentIndex(p.hue, p.elevation);
  TGamutSegment &s = d.Cell(idx.hue, idx.elevation);
  // On equal radii the earlier point stays. Count goes up only when a point is replaced, not for
  // every point offered.
  if (s.Radius < p.radius) {
    SetCellPoint(s, {J, a, b});
    s.Hue = static_cast<float>(p.hue);
    s.Elevation = static_cast<float>(p.elevation);
    s.Radius = static_cast<float>(p.radius);
    ++s.Count;
  }
}

void GamutClampToSegment(int i, int j, TGamutDescriptor &d) {
  if (i < 0 || i >= kGamutSteps || j < 0 || j >= kGamutSteps) return;
  TGamutSegment &s = d.Cell(i, j);
  const PolarPoint p = ToPolar(CellPoint(s));
  const double lo = i * kGamutHueStep;
  const double hi = lo + kGamutHueStep;
  // Take the turn of the hue nearest the segment, so a point just across the
  // 0 / 2 pi seam clamps to the near edge of segment 0 or 20, not the far one.
  const double mid = lo + kGamutHueStep / 2;
  double hue = p.hue;
  if (hue < 0) hue += kGamutTwoPi;
  // For segment 0, a hue of -0.1 was first raised to 6.18; this brings it back to -0.1, which
  // clamps to 0.
  if (hue - mid > kGamutPi) hue -= kGamutTwoPi;
  if (mid - hue > kGamutPi) hue += kGamutTwoPi;
  hue = std::clamp(hue, lo, hi);
  const double elo = j * kGamutElevationStep - kGamutPi / 2;
  const double elevation = std::clamp(p.elevation, elo, elo + kGamutElevationStep);
  // At radius 0 the clamped angles would be lost, since every direction gives the centre.
  const double radius = std::max(p.radius, 0.5);
  SetCellPoint(s, FromPolar(hue, elevation, radius));
}

}  // namespace kv::gamut
