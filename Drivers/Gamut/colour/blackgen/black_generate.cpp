/*
 * Splits a black amount by the curve into a part b for the neutral mixture and a part that stays
 * black ink. The shorter overloads fill in the engine's tables and current settings and end in the
 * first one.
 */
#include "Drivers/Gamut/colour/blackgen/black_generate.h"

#include <algorithm>

#include "Drivers/Gamut/colour/blackgen/black_gen_curve.h"
#include "Drivers/Gamut/colour/blackgen/neutral_from_black.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/print_core/common/rounding.h"

namespace kv::gamut {

void BlackGenerate(const TBlackGenSettings &settings,
                   const std::array<Table256, kBlackGenTableCount> *tables, std::int32_t &C,
                   std::int32_t &M, std::int32_t &Y, std::int32_t &K) {
  const double f = BlackGenCurve(settings, (255 - K) / 255.0);
  std::int32_t b = RoundToInt32(K * f);
  // The black that stays is scaled up to make good the darkness now carried
  // under it by the neutral mixture.
  const std::int32_t rest = b >= 255 ? K - b : (K - b) * 255 / (255 - b);
  // NeutralFromBlack overwrites b with what the tables leave as black, so rest has to be computed
  // before it. With K = 200 and f = 0.5, b is 100 and rest is 164.
  if (tables) NeutralFromBlack(*tables, C, M, Y, b);
  K = std::min(rest + b, 255);
}

void BlackGenerate(const TBlackGenSettings &settings, std::int32_t &C, std::int32_t &M,
                   std::int32_t &Y, std::int32_t &K) {
  const auto &tables = ColourEngine().blackGen.BlackGenTables;
  BlackGenerate(settings, tables ? &*tables : nullptr, C, M, Y, K);
}

void BlackGenerate(std::int32_t &C, std::int32_t &M, std::int32_t &Y, std::int32_t &K) {
  BlackGenerate(ColourEngine().blackGen.CurrentBlackGen, C, M, Y, K);
}

}  // namespace kv::gamut
