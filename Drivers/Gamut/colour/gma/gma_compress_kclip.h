#pragma once
// Second stage of the gamut mapping, "K Clip" method: the centre of the
// compression depends on where the colour lies relative to the lines from
// black and white to the hue's cusp.
#include "Drivers/Gamut/colour/gma/gma_context.h"

namespace kv::gamut {

void GmaCompressKClip(const GmaContext &ctx, double &J, double &a, double &b);
void GmaCompressKClip(double &J, double &a, double &b);

}  // namespace kv::gamut
