#pragma once
// The few halftoning calls the engines make, in one place. They forward to
// the halftoning module, whose state (level tables, current matrix, screen
// phases) is global and shared by every engine.
#include <cstdint>

#include "Drivers/core/device/print_engine.h"

namespace kv::engine_halftone {

HalftoneRoutine DiffusionRoutine();
HalftoneRoutine ThresholdRoutine();
// Fills the plain pair for plainCount levels and the split pair for
// splitCount levels (screen form unless method is 0).
void BuildLevelTables(std::int32_t method, std::int32_t plainCount, std::int32_t splitCount);
void UsePlainLevels();
void UseSplitLevels();
// Makes the multi-custom matrix of plane i current when method 5 has one.
void SelectPlaneMatrix(int plane);
// Publishes a plane's phases to the threshold routine.
void PublishPhases(std::int32_t phaseA, std::int32_t phaseB);

}  // namespace kv::engine_halftone
