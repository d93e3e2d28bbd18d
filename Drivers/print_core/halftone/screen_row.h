#pragma once
// Threshold screening of one plane row with rotation and noise, in place.
// The screen coordinates walk the current matrix in 16.16 fixed point from
// the published phases: per dot u advances by the cosine step and v goes back
// by the sine step.
#include <cstdint>

namespace kv {

struct HalftoneState;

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

}  // namespace kv
