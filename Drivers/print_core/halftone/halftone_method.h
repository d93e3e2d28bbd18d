#pragma once
// The six halftone methods (the settings' DitherMethod) and the row routine
// each one uses.
#include <cstdint>

namespace kv {

enum DitherMethodId : std::int32_t {
  kErrorDiffusion = 0,
  kBayerScreen = 1,
  kDispersedDotScreen = 2,  // "Fine Dispersed Dot FM Screen"
  kClusteredDotScreen = 3,  // "Clustered Halftone Dot"
  kCustomScreen = 4,        // "Custom Screen (user defined)"
  kMultiCustomScreen = 5,   // "Multi-Custom Screen (user defined)"
};

// The dialogs never store other values; a record from elsewhere may, and
// those get the dispersed-dot screen.
std::int32_t NormalizeDitherMethod(std::int32_t method);

// A row routine: halftones width device values of source into dot levels in
// destination (the same row is allowed). Error diffusion uses errorRow
// (width + 8 entries) and direction; the screen uses the steps. Neither
// allocates.
using HalftoneRoutine = void (*)(const std::uint8_t *source, std::uint8_t *destination,
                                 std::int32_t *errorRow, std::int32_t width, std::int32_t sineStep,
                                 std::int32_t cosineStep, std::int32_t direction);

// DiffuseRow for error diffusion (method 0), ScreenRow for every other.
HalftoneRoutine RoutineForMethod(std::int32_t method);

// What the engine's SetHalftoneMethod does to this module: rebuilds both
// level pairs for the method with levels and 2 x levels (levels = 1 for one
// bit per dot, 3 for two) and returns the method's routine.
HalftoneRoutine SetHalftoneMethod(std::int32_t method, std::int32_t levels);

}  // namespace kv
