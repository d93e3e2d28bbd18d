#pragma once
// Splitting the halftoned levels of a cyan or magenta plane into the dark
// plane and its light-ink planes, dot by dot, in place.
#include <cstdint>

namespace kv::device {

// Two-way: levels 0..2L of source become a dark level in source and a light
// level in derived.
void SplitTwoWay(std::uint8_t *source, std::uint8_t *derived, std::int32_t width,
                 std::int32_t bitsPerDot);
// Three-way: levels 0..3L become source, a first derived plane m and a
// second derived plane n (at most one of them inked per dot).
void SplitThreeWay(std::uint8_t *source, std::uint8_t *m, std::uint8_t *n, std::int32_t width,
                   std::int32_t bitsPerDot);

}  // namespace kv::device
