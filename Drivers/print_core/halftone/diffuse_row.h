#pragma once
// Error diffusion of one plane row (Floyd-Steinberg, weights 7, 3, 5, 1 of
// 16), in place, in the direction given; the engine alternates directions
// row by row and keeps one error row per plane for the whole pass.
#include <cstdint>

namespace kv {

struct HalftoneState;
struct LevelTables;

// Everything one row reads besides its dots: the level pair, the noise
// table and the noise index the row starts from (its draw from the shared
// generator). The engine fills these itself when it diffuses several planes
// at once; DiffuseRow below draws and looks them up in the state.
struct DiffusionInput {
  const LevelTables *levels = nullptr;
  const std::int32_t *noise = nullptr;  // 256 entries
  std::uint8_t noiseStart = 0;
  const std::uint8_t *source = nullptr;
  std::uint8_t *destination = nullptr;
  std::int32_t *errorRow = nullptr;  // width + 8 entries
};

// The error row has width + 8 entries. A forward row (direction > 0) uses
// entries 0 .. width - 1 and stores the last carry at width; a backward row
// uses width + 1 down to 2 and stores at 1. Nothing happens when source or
// errorRow is missing or width is below 1. The entries must be ones this
// routine wrote (or zeros, as the engine allocates them): sums near the
// int32 limits would overflow. The steps are not used.
void DiffuseRow(HalftoneState &state, const std::uint8_t *source, std::uint8_t *destination,
                std::int32_t *errorRow, std::int32_t width, std::int32_t direction);

// The same on the library's state, in the form of a HalftoneRoutine.
void DiffuseRow(const std::uint8_t *source, std::uint8_t *destination, std::int32_t *errorRow,
                std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep,
                std::int32_t direction);

// One row from an explicit input, drawing nothing: the plain form that the
// engine's interleaved diffusion (diffuse_planes.h) is checked against.
// Every pointer must be set and width at least 1.
void DiffuseRow(const DiffusionInput &row, std::int32_t width, std::int32_t direction);

}  // namespace kv
