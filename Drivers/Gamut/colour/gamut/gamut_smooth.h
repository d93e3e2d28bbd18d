#pragma once
// Smoothing the descriptor: a cell whose point makes too sharp a dent between
// its neighbours is moved onto the chord between them.
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::gamut {

// Angle at B of the path A -> B -> C (points as (a, b, J)), negative when the
// path turns away from the reference point Q. Degenerate input gives 0.
double GamutSignedAngle(const JabPoint &A, const JabPoint &B, const JabPoint &C, const JabPoint &Q);

// Row j; returns whether any cell changed.
bool GamutSmoothHue(int j, TGamutDescriptor &d, double minimumAngle);

// Column i; the lowest cell's lower neighbour is the black point (0, 0,
// blackJ), the highest cell's upper one the white point (0, 0, 100).
bool GamutSmoothElevation(int i, TGamutDescriptor &d, double minimumAngle, double blackJ);
// The same with the engine's DestBlackJ as the black point.
bool GamutSmoothElevation(int i, TGamutDescriptor &d, double minimumAngle);

}  // namespace kv::gamut
