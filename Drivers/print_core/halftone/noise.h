#pragma once
// The noise the halftoning routines add to every dot to break up patterns:
// a table of 256 values in -a .. a, walked by a byte counter per row.
#include <cstdint>

namespace kv {

struct HalftoneState;

// Largest amount the clamp table can absorb (a value 0..255 plus noise must
// stay inside it); larger amounts are capped, negative ones count as 0.
inline constexpr std::int32_t kMaxNoiseLevel = 256;

// Fills NoiseTable with Random(2a + 1) - a for entries 0..255 in order. An
// amount of 0 gives zeros and still draws 256 numbers, which keeps the
// generator's sequence the same whatever the amount.
void SetNoise(HalftoneState &state, std::int32_t amount);
void SetNoise(std::int32_t amount);

}  // namespace kv
