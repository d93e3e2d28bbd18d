#pragma once
// Halftoning in one include: the state, the level tables, the screens and
// the two row routines.
#include "Drivers/core/halftone/builtin_screens.h"
#include "Drivers/core/halftone/diffuse_row.h"
#include "Drivers/core/halftone/halftone_method.h"
#include "Drivers/core/halftone/halftone_state.h"
#include "Drivers/core/halftone/level_tables.h"
#include "Drivers/core/halftone/noise.h"
#include "Drivers/core/halftone/random.h"
#include "Drivers/core/halftone/screen_file.h"
#include "Drivers/core/halftone/screen_names.h"
#include "Drivers/core/halftone/screen_row.h"
#include "Drivers/core/halftone/screen_steps.h"
#include "Drivers/core/halftone/screens.h"
