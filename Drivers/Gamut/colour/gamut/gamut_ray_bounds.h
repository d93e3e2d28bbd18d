#pragma once
// The ray search of a table build, which walks only the rows near the
// boundary's crossing. A hue plane in hue column k cuts row j of the boundary
// inside the triangle of the row's cells in columns k - 1, k and k + 1, so the
// lightness range and the largest chroma of those three cells bound the
// point; a row whose bound lies clearly on one side of the ray, with both
// neighbours on the same side, cannot change the result and is skipped. The
// rows it does compute, and the result, are those of the plain search to the
// bit. The chroma is bounded below too, by the distance of the triangle's
// shadow on the a-b plane from the axis.
#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::gamut {

// Per hue column and row: the bounds of every boundary point a plane in the
// column can give. A row with a cell that is not a finite, sensible number
// has no bound (NaN) and is always computed.
struct GamutRayBounds {
  double Jmin[kGamutSteps][kGamutSteps];
  double Jmax[kGamutSteps][kGamutSteps];
  double Cmin[kGamutSteps][kGamutSteps];
  double Cmax[kGamutSteps][kGamutSteps];
};
GamutRayBounds MakeGamutRayBounds(const TGamutDescriptor &d);

// GamutRayDistanceAt of the descriptor, the same value, with the bounds made
// from that descriptor.
double GamutRayDistanceAt(const TGamutDescriptor &d, const GamutRayBounds &bounds,
                          const HuePlane &plane, double Cp, double Jp, double Jc, double Jblack);

}  // namespace kv::gamut
