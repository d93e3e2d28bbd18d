#include "Drivers/print_core/halftone/random.h"

#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {

std::uint32_t RandomGenerator::Next(std::uint32_t n) {
  Seed = Seed * 134775813u + 1u;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Seed) * n) >> 32);
}

void RandomGenerator::Skip(std::uint64_t steps) {
  // One step is the affine map s -> a s + c; two maps compose into another
  // (a2 (a1 s + c1) + c2), so steps = sum of powers of two takes one squaring
  // and at most one composition per bit.
  std::uint32_t mulStep = 134775813u;
  std::uint32_t addStep = 1u;
  std::uint32_t mul = 1u;
  std::uint32_t add = 0u;
  while (steps != 0) {
    if ((steps & 1u) != 0) {
      mul *= mulStep;
      add = add * mulStep + addStep;
    }
    addStep = addStep * mulStep + addStep;
    mulStep *= mulStep;
    steps >>= 1;
  }
  Seed = Seed * mul + add;
}

std::uint32_t Random(std::uint32_t n) {
  return Halftone().Rng.Next(n);
}

}  // namespace kv
