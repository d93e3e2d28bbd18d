#include "Drivers/print_core/halftone/diffuse_planes.h"

#include <algorithm>
#include <array>

#include "Drivers/print_core/halftone/clamp_table.h"
#include "Drivers/print_core/halftone/diffuse_row_fast.h"
#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {
namespace {

// Rows one call gathers for the shared loops (the engine has at most eight
// planes); any more run one by one.
constexpr std::size_t kMaxDiffusedRows = 16;

// One chain's tables: the dot level, the error a value leaves and its carry
// to the next dot (with the rounding term 8), as in DiffuseRow.
struct ChainTables {
  std::array<std::int32_t, 256> dots;
  std::array<std::int32_t, 256> leftover;
  std::array<std::int32_t, 256> carries;
};

// The loop follows DiffuseRow step for step with one rewrite that shortens
// the path from one dot's error to the next dot's value (the chain):
// clamp(clamp(s + t) + n) is min(max(s + n + t, clamp(n)), clamp(255 + n))
// for every s + t (clamping is monotone and clamp(n) <= clamp(255 + n)), and
// everything but t is known before the chain reaches the dot.
template <int K, int Step>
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
      const std::int32_t q = t.leftover[v];
      carry[k] = t.carries[v];
      const bool passes = q != 0;
      row.errorRow[e] = passes ? s2[k] + 3 * q : row.errorRow[e];
      s2[k] = passes ? s1[k] + 5 * q : s2[k];
      s1[k] = passes ? q : s1[k];
    }
  }
  for (int k = 0; k < K; ++k) rows[k].errorRow[e] = s2[k];
}

template <int Step>
void Group(const DiffusionInput *rows, int count, std::int32_t width) {
  switch (count) {
    case 1:
      return Interleaved<1, Step>(rows, width);
    case 2:
      return Interleaved<2, Step>(rows, width);
    case 3:
      return Interleaved<3, Step>(rows, width);
    default:
      return Interleaved<4, Step>(rows, width);
  }
}

}  // namespace

void DiffusePlanes(std::span<const DiffusionInput> rows, std::int32_t width,
                   std::int32_t direction) {
  if (width < 1) return;
  static_assert(kInterleavedRows == 4, "Group covers one to four rows");
  // A one-bit row runs faster alone in its own form than side by side with
  // others; rows with more levels share loops.
  std::array<DiffusionInput, kMaxDiffusedRows> tableRows;
  std::size_t tableCount = 0;
  for (const DiffusionInput &row : rows) {
    if (const std::int32_t threshold = OneBitThreshold(*row.levels); threshold != 0) {
      DiffuseRowOneBit(row, width, direction, threshold);
    } else if (tableCount < tableRows.size()) {
      tableRows[tableCount++] = row;
    } else {
      DiffuseRow(row, width, direction);
    }
  }
  for (std::size_t first = 0; first < tableCount; first += kInterleavedRows) {
    const int count = static_cast<int>(std::min<std::size_t>(kInterleavedRows, tableCount - first));
    if (direction > 0) {
      Group<1>(tableRows.data() + first, count, width);
    } else {
      Group<-1>(tableRows.data() + first, count, width);
    }
  }
}

}  // namespace kv
