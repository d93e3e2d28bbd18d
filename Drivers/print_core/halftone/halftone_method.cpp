/*
 * Couples a method's row routine with the form of level tables it reads; SetHalftoneMethod
 * rebuilds both pairs before handing the routine back, so neither changes alone.
 */
#include "Drivers/print_core/halftone/halftone_method.h"

#include "Drivers/print_core/halftone/diffuse_row.h"
#include "Drivers/print_core/halftone/level_tables.h"
#include "Drivers/print_core/halftone/screen_row.h"

namespace kv {

std::int32_t NormalizeDitherMethod(std::int32_t method) {
  return method >= kErrorDiffusion && method <= kMultiCustomScreen ? method : kDispersedDotScreen;
}

HalftoneRoutine RoutineForMethod(std::int32_t method) {
  if (method == kErrorDiffusion) return static_cast<HalftoneRoutine>(&DiffuseRow);
  return static_cast<HalftoneRoutine>(&ScreenRow);
}

HalftoneRoutine SetHalftoneMethod(std::int32_t method, std::int32_t levels) {
  // Out-of-range methods get screen tables here and ScreenRow below, so the two agree without
  // normalising.
  BuildLevelTables(method != kErrorDiffusion, levels, 2 * levels);
  return RoutineForMethod(method);
}

}  // namespace kv
