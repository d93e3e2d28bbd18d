#include "Drivers/print_core/halftone/diffuse_row.h"

#include <algorithm>

#include "Drivers/print_core/halftone/clamp_table.h"
#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {
namespace {

template <int Step>
void Diffuse(const DiffusionInput &in, std::int32_t width) {
  const std::int32_t *dots = in.levels->LevelDots.data();
  const std::int32_t *values = in.levels->LevelValue.data();
  const std::int32_t *noise = in.noise;
  const std::uint8_t *source = in.source;
  std::uint8_t *destination = in.destination;
  std::int32_t *errorRow = in.errorRow;
  // The error a value leaves and the part carried to the next dot (with the
  // rounding term 8), looked up in one step: the carry is on the path from
  // dot to dot.
  std::int32_t leftover[256];
  std::int32_t carries[256];
  for (int v = 0; v < 256; ++v) {
    leftover[v] = v - values[v];
    carries[v] = 7 * leftover[v] + 8;
  }
  std::uint8_t r = in.noiseStart;
  std::int32_t carry = 8;
  std::int32_t s1 = 0;
  std::int32_t s2 = 0;
  // Forward rows use error index x, backward rows x + 2.
  std::int32_t x = Step > 0 ? 0 : width - 1;
  std::int32_t e = Step > 0 ? 0 : width + 1;
  for (std::int32_t i = 0; i < width; ++i, x += Step, e += Step) {
    const std::int32_t t = (carry + errorRow[e]) / 16;
    // Clamped by min and max rather than by the table: the same values
    // without two dependent loads per dot, and no index to keep in range.
    std::int32_t v = ClampByte(source[x] + t);
    ++r;
    v = ClampByte(v + noise[r]);
    destination[x] = static_cast<std::uint8_t>(dots[v]);
    const std::int32_t q = leftover[v];
    // A dot that lands exactly on its level passes nothing on: its error
    // entry and the pending sums keep their values. Written without a
    // branch; the carry table gives 0 + 8 for it.
    const bool passes = q != 0;
    errorRow[e] = passes ? s2 + 3 * q : errorRow[e];
    s2 = passes ? s1 + 5 * q : s2;
    s1 = passes ? q : s1;
    carry = carries[v];
  }
  errorRow[e] = s2;
}

}  // namespace

void DiffuseRow(const DiffusionInput &row, std::int32_t width, std::int32_t direction) {
  if (direction > 0) {
    Diffuse<1>(row, width);
  } else {
    Diffuse<-1>(row, width);
  }
}

void DiffuseRow(HalftoneState &state, const std::uint8_t *source, std::uint8_t *destination,
                std::int32_t *errorRow, std::int32_t width, std::int32_t direction) {
  if (errorRow == nullptr || source == nullptr || destination == nullptr || width < 1) return;
  DiffusionInput in;
  in.levels = &state.Levels();
  in.noise = state.NoiseTable.data();
  in.noiseStart = static_cast<std::uint8_t>(state.Rng.Next(256));
  in.source = source;
  in.destination = destination;
  in.errorRow = errorRow;
  DiffuseRow(in, width, direction);
}

void DiffuseRow(const std::uint8_t *source, std::uint8_t *destination, std::int32_t *errorRow,
                std::int32_t width, std::int32_t /*sineStep*/, std::int32_t /*cosineStep*/,
                std::int32_t direction) {
  DiffuseRow(Halftone(), source, destination, errorRow, width, direction);
}

}  // namespace kv
