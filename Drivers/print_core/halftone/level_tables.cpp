/*
 * Fills the two level pairs in the shared state and picks which one is active. Both pairs are
 * built in the same form, so switching between them per plane needs no rebuild, while changing
 * between diffusion and screening needs BuildLevelTables again.
 */
#include "Drivers/print_core/halftone/level_tables.h"

#include <algorithm>
#include <cstdlib>

namespace kv {

void DiffusionLevels(LevelTables &tables, std::int32_t levels) {
  // Not the same as one level: here 128 maps to value 0, whereas with n = 1 it lies 127 from 255
  // and 128 from 0, and so maps to 255.
  if (levels <= 0) {
    for (std::int32_t d = 0; d < 256; ++d) {
      tables.LevelValue[d] = d <= 128 ? 0 : 255;
      tables.LevelDots[d] = d <= 128 ? 1 : 0;
    }
    return;
  }
  const std::int32_t n = std::min(levels, kMaxLevelCount);
  for (std::int32_t d = 0; d < 256; ++d) {
    // Level values rise with k, so the first k with the smallest distance is
    // also the smaller one on a tie.
    std::int32_t best = 0;
    // Above the largest possible distance, 255, so k = 0 is accepted first.
    std::int32_t bestDistance = 256;
    for (std::int32_t k = 0; k <= n; ++k) {
      const std::int32_t distance = std::abs(k * 255 / n - d);
      if (distance < bestDistance) {
        best = k;
        bestDistance = distance;
      }
    }
    tables.LevelValue[d] = best * 255 / n;
    // Dots run against the device value: 255, no ink, gives 0 dots.
    tables.LevelDots[d] = n - best;
  }
}

void ScreenLevels(LevelTables &tables, std::int32_t levels) {
  const std::int32_t n = std::clamp(levels, 1, kMaxLevelCount);
  const std::int32_t step = 65536 / n;
  for (std::int32_t d = 0; d < 256; ++d) {
    // With n = 3 the step is 21845; d = 100 gives 25600, so one whole step, level 2 and remainder
    // 3755, whose fraction 43.83 rounds to 44.
    tables.LevelDots[d] = n - (256 * d / step);
    // (remainder * 255) / step, rounded to nearest with ties to even.
    const std::int32_t scaled = (256 * d % step) * 255;
    std::int32_t fraction = scaled / step;
    const std::int32_t twice = 2 * (scaled % step);
    if (twice > step || (twice == step && (fraction & 1) != 0)) ++fraction;
    tables.LevelValue[d] = fraction;
  }
  // For n = 1 the formula yields only 253 and 254 here; both are raised to the full fraction.
  tables.LevelValue[254] = 255;
  tables.LevelValue[255] = 255;
}

void BuildLevelTables(HalftoneState &state, bool screen, std::int32_t plainCount,
                      std::int32_t splitCount) {
  if (screen) {
    ScreenLevels(state.PlainLevels, plainCount);
    ScreenLevels(state.SplitLevels, splitCount);
  } else {
    DiffusionLevels(state.PlainLevels, plainCount);
    DiffusionLevels(state.SplitLevels, splitCount);
  }
}

void BuildLevelTables(bool screen, std::int32_t plainCount, std::int32_t splitCount) {
  BuildLevelTables(Halftone(), screen, plainCount, splitCount);
}

void SelectLevelTables(HalftoneState &state, LevelPair pair) {
  state.ActivePair = pair;
}

void SelectLevelTables(LevelPair pair) {
  SelectLevelTables(Halftone(), pair);
}

}  // namespace kv
