#pragma once
// One row of a six-ink sheet to device planes: the amounts of the two
// carrier bitmaps go through black generation, the total ink limit and the
// ink curves, as an ink-code pixel of code 0 does.
#include <array>
#include <cstdint>

namespace kv::raster {

// a, b: `count` pixels of three bytes (black, cyan, magenta / yellow,
// orange, green). planes: the job's channels in their order (0 black,
// 1 cyan, 2 magenta, 3 yellow, 4 orange, 5 green, 6 red, 7 blue), device
// values, 255 = no ink. With 4, 6 or 8 inks that many planes are written;
// with any other count the first `inks` planes (at most 8) are set to 255.
void SixInkRowToPlanes(const std::uint8_t *a, const std::uint8_t *b, int count, int inks,
                       const std::array<std::uint8_t *, 8> &planes);

// The device values of one pixel in channel order.
std::array<std::uint8_t, 8> SixInkPixel(int black, int cyan, int magenta, int yellow, int orange,
                                        int green);

}  // namespace kv::raster
