#pragma once
// Black generation of one colour's inks: part of the black, as the curve
// says, is laid down as the equivalent neutral mixture of cyan, magenta and
// yellow; the rest stays black ink. Used when job tables are built, for
// ink-code pixels and by the inspection tools.
#include <cstdint>

#include "Drivers/Gamut/colour/blackgen/blackgen_state.h"
#include "vantor_tx40.h"

namespace kv::gamut {

// C, M, Y, K: ink amounts 0..255 (255 = full ink), in/out. Without tables
// (null) the neutral mixture is not formed and the black stays whole.
void BlackGenerate(const TBlackGenSettings &settings,
                   const std::array<Table256, kBlackGenTableCount> *tables, std::int32_t &C,
                   std::int32_t &M, std::int32_t &Y, std::int32_t &K);
// With the loaded black generation tables.
void BlackGenerate(const TBlackGenSettings &settings, std::int32_t &C, std::int32_t &M,
                   std::int32_t &Y, std::int32_t &K);
// With CurrentBlackGen and the loaded black generation tables.
void BlackGenerate(std::int32_t &C, std::int32_t &M, std::int32_t &Y, std::int32_t &K);

}  // namespace kv::gamut
