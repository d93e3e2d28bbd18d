#pragma once
// Everything about gamut boundary descriptors, for callers that use several parts.
#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "Drivers/Gamut/colour/gamut/gamut_fill.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "Drivers/Gamut/colour/gamut/gamut_smooth.h"
#include "Drivers/Gamut/colour/gamut/gamut_state.h"
#include "Drivers/Gamut/colour/gamut/gamut_stream.h"
#include "Drivers/Gamut/colour/gamut/source_gamut.h"
