#pragma once
// The total ink limit: the inks other than black share what MaxInk leaves
// after the black, in proportion to their amounts. Black is never reduced.
#include <cstdint>

#include "vantor_tx40.h"

namespace kv::gamut {

// All amounts 0..255 (255 = full ink), in/out; maxInk counts 255 per 100 %.
void LimitInk(std::int32_t maxInk, std::int32_t &C, std::int32_t &M, std::int32_t &Y,
              std::int32_t K, std::int32_t &O, std::int32_t &G);
// With the MaxInk of CurrentBlackGen.
void LimitInk(std::int32_t &C, std::int32_t &M, std::int32_t &Y, std::int32_t &K, std::int32_t &O,
              std::int32_t &G);

}  // namespace kv::gamut
