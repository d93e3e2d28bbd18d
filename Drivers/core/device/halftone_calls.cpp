// Placeholder bodies until the halftoning module lands: they keep the plane
// rows as they are.
#include "Drivers/core/device/halftone_calls.h"

namespace kv::engine_halftone {

namespace {
void Noop(const std::uint8_t *, std::uint8_t *, std::int32_t *, std::int32_t, std::int32_t,
          std::int32_t, std::int32_t) {}
}  // namespace

HalftoneRoutine DiffusionRoutine() {
  return &Noop;
}
HalftoneRoutine ThresholdRoutine() {
  return &Noop;
}
void BuildLevelTables(std::int32_t, std::int32_t, std::int32_t) {}
void UsePlainLevels() {}
void UseSplitLevels() {}
void SelectPlaneMatrix(int) {}
void PublishPhases(std::int32_t, std::int32_t) {}

}  // namespace kv::engine_halftone
