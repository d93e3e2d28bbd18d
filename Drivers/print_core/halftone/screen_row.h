#pragma once
// Threshold screening of one plane row with rotation and noise, in place.
// The screen coordinates walk the current matrix in 16.16 fixed point from
// the published phases: per dot u advances by the cosine step and v goes back
// by the sine step.
#include <cstdint>

namespace kv {

struct HalftoneState;
struct LevelTables;

// Everything one screened row reads besides its dots, for callers that draw
// and look these up themselves: the level pair, noise table and the row's
// noise index, the matrix with its sides (1..256 each; a width of 255 masks
// both coordinates to even values), and the phases the row starts from
// (PhaseX, and PhaseY after the row has added width x sineStep to it).
struct ScreenInput {
  const LevelTables *levels = nullptr;
  const std::int32_t *noise = nullptr;  // 256 entries
  std::uint8_t noiseStart = 0;
  const std::uint8_t *matrix = nullptr;
  std::int32_t matrixWidth = 0;
  std::int32_t matrixHeight = 0;
  std::uint32_t phaseX = 0;
  std::uint32_t phaseY = 0;
};

// Whether ScreenRow halftones (and draws) with the state's current matrix.
bool ScreenMatrixUsable(const HalftoneState &state);

// What ScreenRow does to the state before its dots (the row's draw, PhaseY
// moved on by width x sineStep) and the input it then screens from; for a
// usable matrix.
ScreenInput StartScreenRow(HalftoneState &state, std::int32_t width, std::int32_t sineStep);

// Adds width x sineStep to PhaseY first (so the state keeps it). Nothing
// happens when source or destination is missing or width is below 1, or
// when the current matrix has no valid size.
void ScreenRow(HalftoneState &state, const std::uint8_t *source, std::uint8_t *destination,
               std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep);

// The same on the library's state, in the form of a HalftoneRoutine; the
// error row and the direction are not used.
void ScreenRow(const std::uint8_t *source, std::uint8_t *destination, std::int32_t *errorRow,
               std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep,
               std::int32_t direction);

// One row from an explicit input, drawing nothing; width at least 1.
void ScreenRow(const ScreenInput &in, const std::uint8_t *source, std::uint8_t *destination,
               std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep);

}  // namespace kv
