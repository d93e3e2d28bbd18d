#include "Drivers/print_core/halftone/diffuse_planes.h"

#include <algorithm>
#include <array>

#include "Drivers/print_core/halftone/clamp_table.h"
#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {
namespace {

// One chain's tables: the dot level, the error a value leaves and its carry
// to the next dot (with the rounding term 8), as in DiffuseRow.
struct ChainTables {
  std::array<std::int32_t, 256> dots;
  std::array<std::int32_t, 256> leftover;
  std::array<std::int32_t, 256> carries;
};

// Whether a level pair is the one-bit threshold at 128 (values 0 below it,
// 255 from it on): then the carry is computed, not looked up.
bool IsOneBitThreshold(const LevelTables &levels) {
  for (int v = 0; v < 256; ++v)
    if (levels.LevelValue[v] != (v >= 128 ? 255 : 0)) return false;
  return true;
}

// The loop follows DiffuseRow step for step with two rewrites that shorten
// the path from one dot's error to the next dot's value (the chain):
// - clamp(clamp(s + t) + n) is min(max(s + n + t, clamp(n)), clamp(255 + n))
//   for every s + t (clamping is monotone and clamp(n) <= clamp(255 + n)),
//   and everything but t is known before the chain reaches the dot;
// - with the one-bit threshold the carry 7 (v - value) + 8 is arithmetic
//   instead of a load.
template <int K, int Step, bool OneBit>
void Interleaved(const DiffusionInput *rows, std::int32_t width) {
  std::array<ChainTables, K> tables;
  std::array<std::uint8_t, K> r;
  std::array<std::int32_t, K> carry, s1, s2;
  for (int k = 0; k < K; ++k) {
    const LevelTables &levels = *rows[k].levels;
    for (int v = 0; v < 256; ++v) {
      tables[k].dots[v] = levels.LevelDots[v];
      tables[k].leftover[v] = v - levels.LevelValue[v];
      tables[k].carries[v] = 7 * tables[k].leftover[v] + 8;
    }
    r[k] = rows[k].noiseStart;
    carry[k] = 8;
    s1[k] = 0;
    s2[k] = 0;
  }
  std::int32_t x = Step > 0 ? 0 : width - 1;
  std::int32_t e = Step > 0 ? 0 : width + 1;
  for (std::int32_t i = 0; i < width; ++i, x += Step, e += Step) {
    for (int k = 0; k < K; ++k) {
      const DiffusionInput &row = rows[k];
      const ChainTables &t = tables[k];
      ++r[k];
      const std::int32_t n = row.noise[r[k]];
      const std::int32_t lo = ClampByte(n);
      const std::int32_t hi = ClampByte(255 + n);
      const std::int32_t base = row.source[x] + n;
      const std::int32_t err = (carry[k] + row.errorRow[e]) / 16;
      const std::int32_t w = base + err;
      const std::int32_t v = std::min(std::max(w, lo), hi);
      row.destination[x] = static_cast<std::uint8_t>(t.dots[v]);
      std::int32_t q;
      if constexpr (OneBit && K == 1) {
        // A lone chain waits on every step: the carry comes straight from
        // the unclamped sum. The clamp's two ends give carries known before
        // the chain arrives, and 7 w + 8 (less 7 x 255 above the threshold)
        // is worked out beside the tests, which leaves three selections on
        // the path from dot to dot instead of two clamps, the threshold and
        // the multiplication. Side by side chains are limited by the work
        // per dot instead, which the form below keeps smaller.
        const std::int32_t qLo = lo >= 128 ? lo - 255 : lo;
        const std::int32_t qHi = hi >= 128 ? hi - 255 : hi;
        std::int32_t c = w >= 128 ? 7 * w - 1777 : 7 * w + 8;
        c = w >= hi ? 7 * qHi + 8 : c;
        c = w <= lo ? 7 * qLo + 8 : c;
        carry[k] = c;
        q = v >= 128 ? v - 255 : v;
      } else if constexpr (OneBit) {
        q = v >= 128 ? v - 255 : v;
        carry[k] = 7 * q + 8;
      } else {
        q = t.leftover[v];
        carry[k] = t.carries[v];
      }
      const bool passes = q != 0;
      row.errorRow[e] = passes ? s2[k] + 3 * q : row.errorRow[e];
      s2[k] = passes ? s1[k] + 5 * q : s2[k];
      s1[k] = passes ? q : s1[k];
    }
  }
  for (int k = 0; k < K; ++k) rows[k].errorRow[e] = s2[k];
}

template <int Step, bool OneBit>
void GroupOf(const DiffusionInput *rows, int count, std::int32_t width) {
  switch (count) {
    case 1:
      return Interleaved<1, Step, OneBit>(rows, width);
    case 2:
      return Interleaved<2, Step, OneBit>(rows, width);
    case 3:
      return Interleaved<3, Step, OneBit>(rows, width);
    default:
      return Interleaved<4, Step, OneBit>(rows, width);
  }
}

template <int Step>
void Group(const DiffusionInput *rows, int count, std::int32_t width) {
  bool oneBit = true;
  for (int k = 0; k < count; ++k) oneBit = oneBit && IsOneBitThreshold(*rows[k].levels);
  if (oneBit) {
    GroupOf<Step, true>(rows, count, width);
  } else {
    GroupOf<Step, false>(rows, count, width);
  }
}

}  // namespace

void DiffusePlanes(std::span<const DiffusionInput> rows, std::int32_t width,
                   std::int32_t direction) {
  if (width < 1) return;
  static_assert(kInterleavedRows == 4, "Group covers one to four rows");
  for (std::size_t first = 0; first < rows.size(); first += kInterleavedRows) {
    const int count =
        static_cast<int>(std::min<std::size_t>(kInterleavedRows, rows.size() - first));
    if (direction > 0) {
      Group<1>(rows.data() + first, count, width);
    } else {
      Group<-1>(rows.data() + first, count, width);
    }
  }
}

}  // namespace kv
