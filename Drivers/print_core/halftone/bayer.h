#pragma once
// The ordered-dither matrix: 16 x 16, every value 0..255 once, grown from a
// 4 x 4 base by doubling twice.
#include <cstdint>

#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {

inline constexpr std::int32_t kBayerSide = 16;

// Writes the Bayer matrix into a threshold block (elements u, v < 16).
void WriteBayerMatrix(ThresholdMatrix &block);

}  // namespace kv
