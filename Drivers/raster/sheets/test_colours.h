#pragma once
// Charts of ink combinations: every ink alone and in pairs and threes, each
// at full strength, to see how the ribbons overprint.
#include <string>
#include <vector>

#include "Drivers/raster/sheets/ink_bitmap.h"
#include "Drivers/raster/sheets/text_renderer.h"

namespace kv::raster {

// Rows of 16 patches under the header, 118u + 1 by 160u pixels; the patch
// index runs 0..last over `patches`. A testColour >= 1 shows that patch in
// every place.
InkBitmap DrawTestColours(const std::vector<std::string> &header, int u, int last,
                          const std::vector<InkPixel> &patches, int testColour,
                          const TextRenderer *text, PatchList *placed = nullptr);

enum class CombinationSet { Cmyk, CmykOrGr, CmykOrGrRdBl };

struct CombinationChart {
  std::vector<InkPixel> patches;
  // One line per patch for the eight-ink chart (which table entry prints
  // which subset); empty for the other two.
  std::vector<std::string> listing;
};
// Every subset of at most three inks, in bit order (bit 0 black, 1 cyan,
// 2 magenta, 3 yellow, 4 orange, 5 green, 6 red, 7 blue).
CombinationChart CombinationPatches(CombinationSet set);

}  // namespace kv::raster
