#pragma once
// Ramp strips: per ink, two rows of 16 patches stepping from full ink down to
// a light tint, for linearising a printer and for test pages.
#include <string>
#include <vector>

#include "Drivers/raster/sheets/ink_bitmap.h"
#include "Drivers/raster/sheets/text_renderer.h"

namespace kv::raster {

inline constexpr int kRampSteps = 32;
// A requested unit of 0 means this.
inline constexpr int kDefaultSheetUnit = 6;

// Step value v of step k (0..31): 255 k / 32 rounded half to even. A patch
// carries the ink amount 255 - v.
int RampStepValue(int k);

// Strip s prints in: 0 black, 1 cyan, 2 magenta, 3 yellow, 4 orange,
// 5 green; strips from 6 on stay blank.
InkPixel RampStripPixel(int strip, int amount);

// n strips under the header, 118u + 1 by 160u pixels. Strips that do not fit
// whole are left out. Every patch drawn is appended to `placed` when given.
InkBitmap DrawRampStrips(const std::vector<std::string> &header, int u, int strips,
                         const TextRenderer *text, PatchList *placed = nullptr);
// One black strip from the top, 118u + 1 by 19u pixels, no header.
InkBitmap DrawGrayRamp(int u, PatchList *placed = nullptr);

}  // namespace kv::raster
