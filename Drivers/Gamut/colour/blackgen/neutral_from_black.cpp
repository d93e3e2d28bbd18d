/*
 * Adds the darkness of a black amount to cyan, magenta and yellow. Each ink goes through its own
 * table to a common darkness scale, the sums are formed there, and the second table of each pair
 * leads back to ink. All tables are indexed by the complement, 255 minus the amount.
 */
#include "Drivers/Gamut/colour/blackgen/neutral_from_black.h"

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/print_core/common/rounding.h"

namespace kv::gamut {

namespace {

bool InByte(std::int32_t v) {
  return v >= 0 && v <= 255;
}

}  // namespace

void NeutralFromBlack(const std::array<Table256, kBlackGenTableCount> &t, std::int32_t &C,
                      std::int32_t &M, std::int32_t &Y, std::int32_t &K) {
  if (!InByte(C) || !InByte(M) || !InByte(Y) || !InByte(K)) {
    C = M = Y = K = 0;
    return;
  }
  // Darkness of each ink on the common scale.
  const std::int32_t c = 255 - t[kCrToL][255 - C];
  const std::int32_t m = 255 - t[kMrToL][255 - M];
  const std::int32_t y = 255 - t[kYrToL][255 - Y];
  const std::int32_t k = 255 - t[kKrToL][255 - K];
  // Combine the black's darkness with each colour's: c + k - c*k/255 stays
  // within 0..255 for amounts within it.
  const double f = 1.0 - k / 255.0;
  const auto combine = [&](std::int32_t d) {
    // With k = 51, f is 0.8, so d = 100 becomes 80 + 51 = 131.
    return static_cast<std::int32_t>(RoundHalfEven(f * d)) + k;
  };
  const std::int32_t c2 = combine(c), m2 = combine(m), y2 = combine(y);
  if (!InByte(c2) || !InByte(m2) || !InByte(y2)) {
    C = M = Y = K = 0;
    return;
  }
  C = 255 - t[kLToCr][255 - c2];
  M = 255 - t[kLToMr][255 - m2];
  Y = 255 - t[kLToYr][255 - y2];
  // Index 255 means no darkness left, so the result does not depend on the K passed in; an
  // identity table gives 0.
  K = 255 - t[kLToKr][255];
}

void NeutralFromBlack(std::int32_t &C, std::int32_t &M, std::int32_t &Y, std::int32_t &K) {
  const auto &tables = ColourEngine().blackGen.BlackGenTables;
  if (!tables) return;
  NeutralFromBlack(*tables, C, M, Y, K);
}

}  // namespace kv::gamut
