#pragma once
// The threshold screen of one row, eight dots at a time with AVX2 where the
// processor has it (checked at run time; the library itself is built for
// baseline x86-64), else the plain ScreenRow. Where it also has AVX-512 with
// its byte permutes (VBMI), the level lookup runs 32 dots at a time from
// registers instead of a gather per eight dots, and the rest sixteen at a
// time. The same dots as ScreenRow from the same input.
#include <cstdint>

#include "Drivers/print_core/halftone/screen_row.h"

namespace kv {

// As ScreenRow's explicit form: width at least 1, a usable matrix.
void ScreenRowFast(const ScreenInput &in, const std::uint8_t *source, std::uint8_t *destination,
                   std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep);

// The instruction sets the row is built for. A row takes the widest the
// processor has; the narrower ones give the same dots and stay reachable so
// that each can be compared with ScreenRow.
enum class ScreenVectors { Plain, Avx2, Vbmi };
ScreenVectors WidestScreenVectors();
// As above in the given form, which the processor must have.
void ScreenRowFast(const ScreenInput &in, const std::uint8_t *source, std::uint8_t *destination,
                   std::int32_t width, std::int32_t sineStep, std::int32_t cosineStep,
                   ScreenVectors vectors);

}  // namespace kv
