#include "Drivers/print_core/halftone/halftone_state.h"

#include "Drivers/print_core/halftone/level_tables.h"
#include "Drivers/print_core/halftone/noise.h"
#include "Drivers/print_core/halftone/screens.h"

namespace kv {

HalftoneState::HalftoneState() {
  SetNoise(*this, 2);
  ResetScreens(*this);
  // The plain pair ends in the one-level screen form; the split pair stays
  // zero until the first BuildLevelTables.
  DiffusionLevels(PlainLevels, 0);
  ScreenLevels(PlainLevels, 0);
}

HalftoneState &Halftone() {
  static HalftoneState state;
  return state;
}

}  // namespace kv
