#pragma once
// Turns an amount of black into the neutral mixture of cyan, magenta and
// yellow of the same darkness, through the profile's black generation tables.
#include <array>
#include <cstdint>

#include "Drivers/Gamut/colour/blackgen/blackgen_state.h"

namespace kv::gamut {

// C, M, Y, K: ink amounts 0..255 (255 = full ink), in/out. C, M and Y get the
// darkness of K added; K becomes the residual of the black tables. An amount
// outside 0..255 (which would index outside the tables) sets all four to 0.
void NeutralFromBlack(const std::array<Table256, kBlackGenTableCount> &tables, std::int32_t &C,
                      std::int32_t &M, std::int32_t &Y, std::int32_t &K);
// With the loaded tables; does nothing while they are absent.
void NeutralFromBlack(std::int32_t &C, std::int32_t &M, std::int32_t &Y, std::int32_t &K);

}  // namespace kv::gamut
