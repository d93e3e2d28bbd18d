#include "Drivers/Gamut/colour/blackgen/ink_limit.h"

#include <algorithm>

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {

void LimitInk(std::int32_t maxInk, std::int32_t &C, std::int32_t &M, std::int32_t &Y,
              std::int32_t K, std::int32_t &O, std::int32_t &G) {
  // A limit below the black alone (a zeroed or damaged settings record) leaves
  // no room for other inks; it must not turn their amounts negative.
  const std::int64_t limit = std::max<std::int64_t>(0, std::int64_t{maxInk} - K);
  const std::int64_t total = std::int64_t{C} + M + Y + O + G;
  if (total <= limit) return;
  const auto scale = [&](std::int32_t &v) { v = static_cast<std::int32_t>(v * limit / total); };
  scale(C);
  scale(M);
  scale(Y);
  scale(O);
  scale(G);
}

void LimitInk(std::int32_t &C, std::int32_t &M, std::int32_t &Y, std::int32_t &K, std::int32_t &O,
              std::int32_t &G) {
  LimitInk(ColourEngine().blackGen.CurrentBlackGen.MaxInk, C, M, Y, K, O, G);
}

}  // namespace kv::gamut
