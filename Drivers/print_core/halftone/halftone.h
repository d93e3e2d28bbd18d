#pragma once
// Halftoning in one include: the state, the level tables, the screens and
// the two row routines.
#include "Drivers/print_core/halftone/builtin_screens.h"
#include "Drivers/print_core/halftone/diffuse_row.h"
#include "Drivers/print_core/halftone/halftone_method.h"
#include "Drivers/print_core/halftone/halftone_state.h"
#include "Drivers/print_core/halftone/level_tables.h"
#include "Drivers/print_core/halftone/noise.h"
#include "Drivers/print_core/halftone/random.h"
#include "Drivers/print_core/halftone/screen_file.h"
#include "Drivers/print_core/halftone/screen_names.h"
#include "Drivers/print_core/halftone/screen_row.h"
#include "Drivers/print_core/halftone/screen_steps.h"
#include "Drivers/print_core/halftone/screens.h"
