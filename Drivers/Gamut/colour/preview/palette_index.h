#pragma once
// Replacing every pixel of a picture by a palette index, with error
// diffusion so the few hundred colours still render smooth gradients.
#include <cstdint>
#include <vector>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/preview/bitmap24.h"

namespace kv::gamut {

// The RGB cube in 10 x 10 x 10 cells, cell i covering i*256/10 up to
// (i+1)*256/10 on each axis.
inline constexpr int kIndexCells = 10;

// The palette entries worth looking at for colours of one cell: every entry
// closer to the cell's box than a bound that starts at 1875 and shrinks, entry
// by entry, to the least "farthest corner" distance seen so far; when that
// leaves none, every entry is a candidate.
std::vector<std::uint16_t> CellCandidates(const std::vector<Rgb8> &palette, int ci, int cj, int ck);

// Indexes the picture row by row, serpentine (left to right on even rows),
// with Floyd-Steinberg error diffusion in sixteenths: a channel's value is
// (16 * source + carried + 8) / 16 clamped to 0 ... 255, the nearest
// candidate of its cell (least squared distance, first on ties) is the
// pixel's index, and the error (value - entry, clamped to -128 ... 128; none
// for entry 0, which stands out rather than blends) goes 7/16 ahead, and
// 3/16, 5/16, 1/16 to the next row behind, below and ahead. The palette must
// hold at least one and at most 65,536 entries.
std::vector<std::uint16_t> IndexPicture(const Bitmap24 &picture, const std::vector<Rgb8> &palette);

}  // namespace kv::gamut
