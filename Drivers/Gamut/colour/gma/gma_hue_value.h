#pragma once
// Hue-dependent parameters: the twelve hue entries of a record form a closed
// polygon over the hue circle, interpolated linearly between entries.
#include "vantor_tx40.h"

namespace kv::gamut {

// HueValue k (0 ... 9) at the hue (radians); entries must be in ascending hue.
double GmaHueValue(const TGmaRecord &gma, int k, double hue);
// The same for the engine's CurrentGma.
double GmaHueValue(int k, double hue);

}  // namespace kv::gamut
