#pragma once
// Everything about gamut boundary descriptors, for callers that use several parts.
#include "Drivers/Gamut/core/gamut/gamut_boundary.h"
#include "Drivers/Gamut/core/gamut/gamut_descriptor.h"
#include "Drivers/Gamut/core/gamut/gamut_fill.h"
#include "Drivers/Gamut/core/gamut/gamut_profile.h"
#include "Drivers/Gamut/core/gamut/gamut_ray.h"
#include "Drivers/Gamut/core/gamut/gamut_smooth.h"
#include "Drivers/Gamut/core/gamut/gamut_state.h"
#include "Drivers/Gamut/core/gamut/gamut_stream.h"
#include "Drivers/Gamut/core/gamut/source_gamut.h"
