#pragma once
// The lightness window the compression centres are drawn from.
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"
#include "vantor_tx40.h"

namespace kv::gamut {

// J clamped to 50 + 50 Target -+ 50 Spread (within 1 ... 99), both hue-dependent.
double GmaLightnessWindow(const TGmaRecord &gma, double J, double hue);
double GmaLightnessWindow(double J, double hue);
// The same at a hue already placed on the record's polygon.
double GmaLightnessWindow(const GmaHuePoint &at, double J);

}  // namespace kv::gamut
