#pragma once
// Error diffusion of several plane rows of one output row. Each row's dots
// form one long dependency chain (every dot waits for the error of the dot
// before it). One-bit rows take the form of diffuse_row_fast.h, one after
// the other; rows with more levels run a few chains side by side in one
// loop, which lets the core overlap them. Each row gives exactly what
// DiffuseRow gives it alone.
#include <cstdint>
#include <span>

#include "Drivers/print_core/halftone/diffuse_row.h"

namespace kv {

// How many rows one loop interleaves; more rows run in further loops.
inline constexpr int kInterleavedRows = 4;

// Every input complete (as for DiffuseRow's explicit form), all rows width
// dots long and in the same direction; the rows must not overlap.
void DiffusePlanes(std::span<const DiffusionInput> rows, std::int32_t width,
                   std::int32_t direction);

}  // namespace kv
