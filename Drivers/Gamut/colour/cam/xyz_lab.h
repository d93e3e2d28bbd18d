#pragma once
// CIE 1976 L*a*b* relative to a given reference white.
#include "Drivers/Gamut/colour/cam/colour_types.h"

namespace kv::gamut {

// The linear branch is taken for t <= 0.008856 (L = 903.3 t, f = 7.787 t + 16/116).
Lab XYZToLab(const Xyz &white, const Xyz &xyz);

// Inverse of XYZToLab; each of X, Y, Z below 1e-7 (negative ones too) becomes 0.
Xyz LabToXYZ(const Xyz &white, const Lab &lab);

}  // namespace kv::gamut
