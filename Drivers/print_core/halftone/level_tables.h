#pragma once
// The level tables turn a device value into what a row routine needs: for
// error diffusion the dot level and the device value that level stands for,
// for screens the coarse level and the fraction 0..255 within it.
#include <cstdint>

#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {

// Level counts above this would no longer fit the one byte per dot the
// routines write; larger requests are capped.
inline constexpr std::int32_t kMaxLevelCount = 255;

// Error diffusion with n levels; n <= 0 gives the plain threshold at 128.
void DiffusionLevels(LevelTables &tables, std::int32_t levels);
// Screening with n levels (below 1 counts as 1).
void ScreenLevels(LevelTables &tables, std::int32_t levels);

// Fills the plain pair for plainCount levels and the split pair for
// splitCount levels, in the screen form when screen is true (any method but
// error diffusion).
void BuildLevelTables(HalftoneState &state, bool screen, std::int32_t plainCount,
                      std::int32_t splitCount);
void BuildLevelTables(bool screen, std::int32_t plainCount, std::int32_t splitCount);

// Chooses the pair DiffuseRow and ScreenRow read.
void SelectLevelTables(HalftoneState &state, LevelPair pair);
void SelectLevelTables(LevelPair pair);

}  // namespace kv
