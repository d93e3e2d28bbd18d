#pragma once
// Descriptors with known geometry for the gamut tests.
#include <cmath>

#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace gamuttest {

using namespace kv::gamut;

// Sphere of the given radius about (J = 50, a = b = 0), every cell filled.
inline TGamutDescriptor Sphere(double radius) {
  TGamutDescriptor d;
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j) {
      TGamutSegment &s = d.Cell(i, j);
      SetCellPoint(s, FromPolar(CellCentreHue(i), CellCentreElevation(j), radius));
      s.Radius = static_cast<float>(radius);
      s.Count = 1;
    }
  return d;
}

inline double Dist(const JabPoint &p, const JabPoint &q) {
  return std::sqrt((p.J - q.J) * (p.J - q.J) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

}  // namespace gamuttest
