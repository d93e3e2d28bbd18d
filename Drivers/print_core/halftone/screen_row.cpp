/*
 * Turns one row of device values into dot levels by comparing each value's fraction plus noise
 * with a rotated threshold matrix. The HalftoneState form checks its arguments and the matrix,
 * StartScreenRow then makes the row's draw and moves PhaseY on, and the explicit form picks a way
 * to index the matrix and runs the Screen loop. Only StartScreenRow changes the state, so a row
 * that fails the checks leaves the random sequence and the phases as they were.
 */
#include "Drivers/print_core/halftone/screen_row.h"

#include "Drivers/print_core/halftone/fast_mod.h"
#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {
namespace {

// Fractions above these leave the dot empty: the lightest values never print.
constexpr std::int32_t kEmptyAboveMasked = 250;
constexpr std::int32_t kEmptyAbove = 253;

// Element lookup for a matrix whose width reads 255: both coordinates are
// masked to even values below 255 instead of wrapped.
struct MaskedIndex {
  std::uint32_t operator()(std::uint32_t u, std::uint32_t v) const {
    // 254 clears bit 0 and everything above bit 7, so 257 becomes 0 and 255 becomes 254. u picks
    // the line of the block and v the byte in it.
    return (u & 254u) * kMatrixSide + (v & 254u);
  }
  static constexpr std::int32_t kEmptyAboveFraction = kEmptyAboveMasked;
};

struct WrappedIndex {
  SmallModulus width;
  SmallModulus height;
  std::uint32_t operator()(std::uint32_t u, std::uint32_t v) const {
    // The stride stays kMatrixSide whatever the matrix width, so a 16 x 16 matrix uses the first
    // 16 entries of the first 16 lines.
    return width.Of(u) * kMatrixSide + height.Of(v);
  }
  static constexpr std::int32_t kEmptyAboveFraction = kEmptyAbove;
};

template <typename Index>
void Screen(const ScreenInput &in, const Index &index, const std::uint8_t *source,
            std::uint8_t *destination, std::int32_t width, std::int32_t sineStep,
            std::int32_t cosineStep) {
  const std::int32_t *dots = in.levels->LevelDots.data();
  const std::int32_t *values = in.levels->LevelValue.data();
  const std::int32_t *noise = in.noise;
  const std::uint8_t *matrix = in.matrix;
  const auto du = static_cast<std::uint32_t>(cosineStep);
  const auto dv = static_cast<std::uint32_t>(sineStep);
  std::uint8_t r = in.noiseStart;
  std::uint32_t px = in.phaseX;
  std::uint32_t py = in.phaseY;
  for (std::int32_t x = 0; x < width; ++x) {
    // Steps before it is used, so the first dot reads entry noiseStart + 1; the 8-bit type wraps
    // 255 to 0 and keeps the index inside the 256 entries.
    ++r;
    const std::uint8_t d = source[x];
    const std::int32_t c = dots[d];
    const std::int32_t f = values[d];
    // Both phases also step before the lookup and wrap modulo 2^32, which is well defined because
    // they are unsigned. From phase 0 with a step of 65536 the first dot reads u = 1.
    px += du;
    py -= dv;
    std::uint8_t out = 0;
    if (f <= Index::kEmptyAboveFraction) {
      const std::int32_t threshold = matrix[index(px >> 16, py >> 16)];
      // With f = 100, noise 5 and threshold 104, the sum 105 is above it and the dot becomes c -
      // 1; at threshold 105 it stays c.
      out = static_cast<std::uint8_t>(f + noise[r] > threshold ? c - 1 : c);
    }
    destination[x] = out;
  }
}

bool SideOk(std::int32_t side) {
  return side >= 1 && side <= kMatrixSide;
}

}  // namespace

bool ScreenMatrixUsable(const HalftoneState &state) {
  return state.CurrentMatrix != nullptr && SideOk(state.MatrixWidth) && SideOk(state.MatrixHeight);
}

void ScreenRow(const ScreenInput &in, const std::uint8_t *source, std::uint8_t *destination,
               std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep) {
  if (in.matrixWidth == kEmptyScreenSide) {
    Screen(in, MaskedIndex{}, source, destination, width, sineStep, cosineStep);
  } else {
    const WrappedIndex index{SmallModulus(static_cast<std::uint32_t>(in.matrixWidth)),
                             SmallModulus(static_cast<std::uint32_t>(in.matrixHeight))};
    Screen(in, index, source, destination, width, sineStep, cosineStep);
  }
}

ScreenInput StartScreenRow(HalftoneState &state, std::int32_t width, std::int32_t sineStep) {
  ScreenInput in;
  in.levels = &state.Levels();
  in.noise = state.NoiseTable.data();
  in.noiseStart = static_cast<std::uint8_t>(state.Rng.Next(256));
  // PhaseY moves before in.phaseY is taken: the row starts at the far end and, stepping back by
  // sineStep per dot, ends on the old PhaseY.
  state.PhaseY = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.PhaseY) +
                                           static_cast<std::uint32_t>(width) *
                                               static_cast<std::uint32_t>(sineStep));
  in.matrix = state.CurrentMatrix;
  in.matrixWidth = state.MatrixWidth;
  in.matrixHeight = state.MatrixHeight;
  in.phaseX = static_cast<std::uint32_t>(state.PhaseX);
  in.phaseY = static_cast<std::uint32_t>(state.PhaseY);
  return in;
}

void ScreenRow(HalftoneState &state, const std::uint8_t *source, std::uint8_t *destination,
               std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep) {
  if (source == nullptr || destination == nullptr || width < 1) return;
  if (!ScreenMatrixUsable(state)) return;
  const ScreenInput in = StartScreenRow(state, width, sineStep);
  ScreenRow(in, source, destination, width, sineStep, cosineStep);
}

void ScreenRow(const std::uint8_t *source, std::uint8_t *destination, std::int32_t * /*errorRow*/,
               std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep,
               std::int32_t /*direction*/) {
  ScreenRow(Halftone(), source, destination, width, sineStep, cosineStep);
}

}  // namespace kv
