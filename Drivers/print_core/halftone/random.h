#pragma once
// The library's pseudo-random generator: a 32-bit linear congruential
// generator starting at seed 0. The exact sequence matters because noise
// tables and the starting noise index of every row are drawn from it.
#include <cstdint>

namespace kv {

struct RandomGenerator {
  std::uint32_t Seed = 0;

  // Advances the seed, then returns the upper 32 bits of seed * n: a value
  // 0 .. n - 1 (0 when n is 0).
  std::uint32_t Next(std::uint32_t n);

  // Advances the seed as `steps` calls of Next would, in O(log steps): the
  // engine uses it for the draws of rows it does not need to halftone.
  void Skip(std::uint64_t steps);
};

// Draws from the library's generator (Halftone().Rng).
std::uint32_t Random(std::uint32_t n);

}  // namespace kv
