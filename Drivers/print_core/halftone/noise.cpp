/*
 * Refills a state's noise table from its own generator, so every call also moves on the sequence
 * that later draws continue.
 */
#include "Drivers/print_core/halftone/noise.h"

#include <algorithm>

#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {

void SetNoise(HalftoneState &state, std::int32_t amount) {
  const std::int32_t a = std::clamp<std::int32_t>(amount, 0, kMaxNoiseLevel);
  // Clamping first keeps 2a + 1 from overflowing; a = 2 draws 0..4, stored as -2..2.
  const auto span = static_cast<std::uint32_t>(2 * a + 1);
  for (auto &entry : state.NoiseTable) {
    entry = static_cast<std::int32_t>(state.Rng.Next(span)) - a;
  }
  state.NoiseLevel = a;
}

void SetNoise(std::int32_t amount) {
  SetNoise(Halftone(), amount);
}

}  // namespace kv
