#include "Drivers/print_core/halftone/random.h"

#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {

std::uint32_t RandomGenerator::Next(std::uint32_t n) {
  Seed = Seed * 134775813u + 1u;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Seed) * n) >> 32);
}

std::uint32_t Random(std::uint32_t n) {
  return Halftone().Rng.Next(n);
}

}  // namespace kv
