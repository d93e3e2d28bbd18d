#pragma once
// Packed 8-bit RGB pixels into the host's three planes: p0 takes blue, p1
// green and p2 red, the order of the driver's rows. An image reader runs
// beside the driver's rows and must keep up with them, and one sample at a
// time it could not: the split takes the widest vectors the processor has
// (the tools are built for baseline x86-64).
#include <cstddef>
#include <cstdint>

namespace kvhost {

enum class SplitVectors { Plain, Avx2, Vbmi };
SplitVectors WidestSplitVectors();

// `pixels` holds `width` pixels of `step` bytes (at least 3: red, green,
// blue, then anything); the planes hold `width` bytes and overlap neither
// the pixels nor each other.
void SplitRgb(const std::uint8_t *pixels, std::size_t step, std::uint32_t width, std::uint8_t *p0,
              std::uint8_t *p1, std::uint8_t *p2);
// The same in the given form, which the processor must have.
void SplitRgb(const std::uint8_t *pixels, std::size_t step, std::uint32_t width, std::uint8_t *p0,
              std::uint8_t *p1, std::uint8_t *p2, SplitVectors vectors);

}  // namespace kvhost
