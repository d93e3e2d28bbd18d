#include "Drivers/core/halftone/diffuse_row.h"

#include <algorithm>

#include "Drivers/core/halftone/clamp_table.h"
#include "Drivers/core/halftone/halftone_state.h"

namespace kv {
namespace {

// The error that reaches a dot never exceeds one full level step (16 / 16 of
// at most 255) when the error row holds only what this routine wrote; the
// clamp keeps a foreign error row from reading outside the clamp table.
constexpr std::int32_t kMaxCarriedError = 255;

template <int Step>
void Diffuse(HalftoneState &state, const std::uint8_t *source, std::uint8_t *destination,
             std::int32_t *errorRow, std::int32_t width) {
  const std::int32_t *dots = state.Levels().LevelDots.data();
  const std::int32_t *values = state.Levels().LevelValue.data();
  const std::int32_t *noise = state.NoiseTable.data();
  auto r = static_cast<std::uint8_t>(state.Rng.Next(256));
  std::int32_t carry = 0;
  std::int32_t s1 = 0;
  std::int32_t s2 = 0;
  // Forward rows use error index x, backward rows x + 2.
  std::int32_t x = Step > 0 ? 0 : width - 1;
  std::int32_t e = Step > 0 ? 0 : width + 1;
  for (std::int32_t i = 0; i < width; ++i, x += Step, e += Step) {
    const std::int32_t t =
        std::clamp((carry + errorRow[e] + 8) / 16, -kMaxCarriedError, kMaxCarriedError);
    std::int32_t v = ClampTable[source[x] + t];
    ++r;
    v = ClampTable[v + noise[r]];
    destination[x] = static_cast<std::uint8_t>(dots[v]);
    const std::int32_t q = v - values[v];
    if (q != 0) {
      errorRow[e] = s2 + 3 * q;
      s2 = s1 + 5 * q;
      s1 = q;
      carry = 7 * q;
    } else {
      carry = 0;
    }
  }
  errorRow[e] = s2;
}

}  // namespace

void DiffuseRow(HalftoneState &state, const std::uint8_t *source, std::uint8_t *destination,
                std::int32_t *errorRow, std::int32_t width, std::int32_t direction) {
  if (errorRow == nullptr || source == nullptr || destination == nullptr || width < 1) return;
  if (direction > 0) {
    Diffuse<1>(state, source, destination, errorRow, width);
  } else {
    Diffuse<-1>(state, source, destination, errorRow, width);
  }
}

void DiffuseRow(const std::uint8_t *source, std::uint8_t *destination, std::int32_t *errorRow,
                std::int32_t width, std::int32_t /*sineStep*/, std::int32_t /*cosineStep*/,
                std::int32_t direction) {
  DiffuseRow(Halftone(), source, destination, errorRow, width, direction);
}

}  // namespace kv
