#pragma once
// Everything about gamut mapping, for callers that use several parts.
#include "Drivers/Gamut/colour/gma/gma_compress.h"
#include "Drivers/Gamut/colour/gma/gma_compress_kclip.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_contrast_curve.h"
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"
#include "Drivers/Gamut/colour/gma/gma_lightness_window.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_polar_blend.h"
#include "Drivers/Gamut/colour/gma/gma_state.h"
#include "Drivers/Gamut/colour/gma/gma_tone_map.h"
