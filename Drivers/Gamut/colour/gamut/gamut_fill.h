#pragma once
// Filling the segments that no measured colour reached, by interpolating
// between filled neighbours along a row (hue) or a column (elevation).
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::gamut {

// Row j: each empty cell takes the point where the chord between the nearest
// filled cells on either side (within six steps) crosses the cell's hue plane.
void GamutFillAcrossHue(int j, TGamutDescriptor &d);

// Column i: each empty cell takes the point where the chord between the
// nearest filled cells above and below (within six steps; past the ends the
// white point (0, 0, Jwhite) and the black point (0, 0, Jblack)) crosses the
// cell's elevation plane.
void GamutFillAcrossElevation(int i, TGamutDescriptor &d, double Jwhite, double Jblack);

// The usual completion after the points are in: every column, then every row.
void GamutFillAll(TGamutDescriptor &d, double Jwhite, double Jblack);

}  // namespace kv::gamut
