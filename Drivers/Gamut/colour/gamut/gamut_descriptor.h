#pragma once
// Gamut boundary descriptor in the segment-maxima manner: the Jab space around
// the centre (J = 50, a = b = 0) is cut into 21 hue by 21 elevation segments,
// and each segment keeps the colour of the gamut lying farthest from the
// centre. The cells are stored as 32-bit floats because that is the precision
// of the descriptor's stored form; all arithmetic on them is double.
#include <array>
#include <cstdint>

#include "Drivers/Gamut/colour/cam/colour_types.h"

namespace kv::gamut {

inline constexpr int kGamutSteps = 21;  // segments per angle
inline constexpr double kGamutPi = 3.14159265358979323846;
inline constexpr double kGamutTwoPi = 2.0 * kGamutPi;
inline constexpr double kGamutHueStep = kGamutTwoPi / kGamutSteps;
inline constexpr double kGamutElevationStep = kGamutPi / kGamutSteps;

struct TGamutSegment {
  float Hue = 0;        // hue angle of the cell's point, radians
  float Elevation = 0;  // elevation of the cell's point, radians
  float Radius = 0;     // distance of the cell's point from the centre
  float J = 50;
  float A = 0;
  float B = 0;
  // 0 while the cell holds no measured colour; the number of times its
  // maximum was replaced, or 1 when filled by interpolation or read back.
  std::int32_t Count = 0;
};

// 21 x 21 cells, hue index i (0 ... 20) by elevation index j (0 ... 20).
// A new descriptor is the sphere of radius 0 (every point at the centre).
struct TGamutDescriptor {
  TGamutDescriptor();
  TGamutSegment &Cell(int i, int j) { return Cells[i][j]; }
  const TGamutSegment &Cell(int i, int j) const { return Cells[i][j]; }
  std::array<std::array<TGamutSegment, kGamutSteps>, kGamutSteps> Cells;
};

// A Jab colour; also used as a 3-vector (a, b, J) by the geometry.
using JabPoint = Jab;

// Polar form about the centre (J = 50, a = b = 0).
struct PolarPoint {
  double hue = 0;        // atan2(b, a), -pi ... pi
  double elevation = 0;  // atan2(J - 50, C), -pi/2 ... pi/2
  double radius = 0;     // sqrt(C^2 + (J - 50)^2)
};

PolarPoint ToPolar(double J, double a, double b);
inline PolarPoint ToPolar(const JabPoint &p) {
  return ToPolar(p.J, p.a, p.b);
}
JabPoint FromPolar(double hue, double elevation, double radius);

inline JabPoint CellPoint(const TGamutSegment &s) {
  return {s.J, s.A, s.B};
}
inline void SetCellPoint(TGamutSegment &s, const JabPoint &p) {
  s.J = static_cast<float>(p.J);
  s.A = static_cast<float>(p.a);
  s.B = static_cast<float>(p.b);
}

// Centre direction of cell (i, j).
inline double CellCentreHue(int i) {
  return (i + 0.5) * kGamutHueStep;
}
inline double CellCentreElevation(int j) {
  return (j + 0.5) * kGamutElevationStep - kGamutPi / 2;
}

struct SegmentIndex {
  int hue = 0;
  int elevation = 0;
};
// Negative hues count from 2 pi; an index past 20 (hue 2 pi, elevation pi/2)
// is 20. Values that are not numbers give index 0 rather than garbage.
SegmentIndex GamutSegmentIndex(double hue, double elevation);
int GamutHueIndex(double hue);

// Every cell to its centre direction at radius r0, Count 0. Resetting the
// printer's descriptor (the engine's DestGamut) also sets DestBlackJ to
// 50 - r0; other descriptors leave the engine's black lightnesses alone.
void GamutReset(TGamutDescriptor &d, double r0);
// The same without touching the engine (for descriptors outside it, and
// while the engine itself is being set up).
void GamutResetCells(TGamutDescriptor &d, double r0);

// Takes the colour into its segment when it lies farther out than the
// segment's current maximum. Near-neutral colours (a^2 + b^2 < 0.25) have no
// usable hue and are ignored.
void GamutAddPoint(TGamutDescriptor &d, double J, double a, double b);

// Moves the cell's point into its own segment (hue and elevation clamped to
// the segment, radius at least 0.5). The Hue, Elevation and Radius fields
// stay as they were. Indices outside 0 ... 20 are ignored.
void GamutClampToSegment(int i, int j, TGamutDescriptor &d);

}  // namespace kv::gamut
