#pragma once
// Bending the elevation of a colour about J = 50 by the hue's POLAR BLND value.
#include "vantor_tx40.h"

namespace kv::gamut {

// Strongly saturated colours are bent less; HueValue 6 = 0 leaves (J, C) alone.
void GmaPolarBlend(const TGmaRecord &gma, double &J, double &C, double hue);
void GmaPolarBlend(double &J, double &C, double hue);
// The same with the hue's POLAR BLND value already looked up.
void GmaPolarBlendBy(double &J, double &C, double blend);

}  // namespace kv::gamut
