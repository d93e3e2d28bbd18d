#pragma once
// The lightness contrast curve of the tone mapping.
#include "vantor_tx40.h"

namespace kv::gamut {

// Piecewise linear on 0 ... 1 (input clamped): slope 0.1/c up to c, 0.8/(1 - 2c)
// in the middle, 0.1/c after 1 - c, with c = Contrast / 4.
double GmaContrastCurve(const TGmaRecord &gma, double x);
double GmaContrastCurve(double x);

}  // namespace kv::gamut
