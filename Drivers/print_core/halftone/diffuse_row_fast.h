#pragma once
// Error diffusion of one plane row with the one-bit threshold, in the form
// that shortens the path from one dot to the next. A row's dots form one
// chain (each dot waits for the error of the dot before it), so the time of
// a row is the length of that path times its width. Everything a dot needs
// that does not depend on the dot before (its source, noise, clamp limits,
// the error row of the row above) is worked out for a block of dots first,
// in loops the compiler vectorises; the chain then runs through a handful
// of comparisons, one shift and one multiply-add per dot; the dots and the
// error row for the next row are written from the chain's values after it.
// The result is DiffuseRow's, dot for dot and error for error.
#include <cstdint>

#include "Drivers/print_core/halftone/diffuse_row.h"

namespace kv {

struct LevelTables;

// The threshold T (1..255) when the pair's values are 0 below T and 255
// from T on, else 0: only such pairs take the form below.
std::int32_t OneBitThreshold(const LevelTables &levels);

// As DiffuseRow's explicit form (every input set, width at least 1) for a
// pair whose OneBitThreshold is not 0.
void DiffuseRowOneBit(const DiffusionInput &row, std::int32_t width, std::int32_t direction);
// The same with the pair's threshold already found (by a caller that had
// to look at the pair anyway): it must be OneBitThreshold's for row.levels.
void DiffuseRowOneBit(const DiffusionInput &row, std::int32_t width, std::int32_t direction,
                      std::int32_t threshold);

// The instruction sets the row's vector loops are built for. A row takes
// the widest the processor has; the narrower ones give the same result and
// stay reachable so that each can be compared with DiffuseRow.
enum class OneBitVectors { Plain, Avx2, Avx512 };
OneBitVectors WidestOneBitVectors();
// As above in the given form, which the processor must have.
void DiffuseRowOneBit(const DiffusionInput &row, std::int32_t width, std::int32_t direction,
                      std::int32_t threshold, OneBitVectors vectors);

}  // namespace kv
