#pragma once
// Second stage of the gamut mapping (default method): compression along the
// ray from a lightness centre, source extent onto destination extent, with
// the part within the knee (Clipping) kept as it is.
#include "Drivers/Gamut/colour/gma/gma_context.h"

namespace kv::gamut {

void GmaCompress(const GmaContext &ctx, double &J, double &a, double &b);
// The same for a caller that already has the colour's hue, atan2(b, a).
void GmaCompress(const GmaContext &ctx, double &J, double &a, double &b, double hue);
void GmaCompress(double &J, double &a, double &b);

}  // namespace kv::gamut
