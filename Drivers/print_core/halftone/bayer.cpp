#include "Drivers/print_core/halftone/bayer.h"

#include <array>

namespace kv {
namespace {

template <std::size_t N>
using Square = std::array<std::array<std::int32_t, N>, N>;

// Each quadrant (row half p, column half s) repeats the smaller matrix times
// four plus its offset.
template <std::size_t N>
Square<2 * N> Double(const Square<N> &half) {
  constexpr std::int32_t kOffset[2][2] = {{3, 1}, {0, 2}};
  Square<2 * N> out{};
  for (std::size_t p = 0; p < 2; ++p) {
    for (std::size_t s = 0; s < 2; ++s) {
      for (std::size_t y = 0; y < N; ++y) {
        for (std::size_t x = 0; x < N; ++x) {
          out[N * p + y][N * s + x] = 4 * half[y][x] + kOffset[p][s];
        }
      }
    }
  }
  return out;
}

}  // namespace

void WriteBayerMatrix(ThresholdMatrix &block) {
  constexpr Square<4> kBase = {{{15, 7, 13, 5}, {3, 11, 1, 9}, {12, 4, 14, 6}, {0, 8, 2, 10}}};
  const Square<16> b16 = Double(Double(kBase));
  // The matrix is the transpose: element (u, v) is B16[v][u].
  for (std::size_t u = 0; u < 16; ++u) {
    for (std::size_t v = 0; v < 16; ++v) {
      block[u * kMatrixSide + v] = static_cast<std::uint8_t>(b16[v][u]);
    }
  }
}

}  // namespace kv
