#pragma once
// First stage of the gamut mapping: lightness and chroma reshaped by the
// record's global and hue-dependent parameters.
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_contrast_curve.h"
#include "Drivers/Gamut/colour/gma/gma_polar_blend.h"

namespace kv::gamut {

// Exponent of the lightness gamma: 1 for Gamma 0, else 1.5 Gamma + 0.25.
double GmaGammaExponent(const TGmaRecord &gma);

// The whole tone mapping of (J, C) at the hue; nothing until a record was read.
void GmaToneMap(const GmaContext &ctx, double &J, double &C, double hue);
void GmaToneMap(double &J, double &C, double hue);

}  // namespace kv::gamut
