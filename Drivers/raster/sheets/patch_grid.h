#pragma once
// Patch grids: every combination of a few levels of three inks, for
// measuring a printer's colour response.
#include <string>
#include <vector>

#include "Drivers/raster/sheets/ink_bitmap.h"
#include "Drivers/raster/sheets/text_renderer.h"

namespace kv::raster {

enum class PatchGridKind {
  Levels4 = 0,  // 16 x 8: four levels, then four light levels
  Cube5 = 10,   // 15 x 9: the 125 patches of five levels, the rest blank
  Cube6 = 20,   // 18 x 12: the 216 patches of six levels
};
PatchGridKind PatchGridKindOf(int kind);  // 10, 20, anything else Levels4

struct GridShape {
  int columns, rows;
};
GridShape GridShapeOf(PatchGridKind kind);

// The three amounts of the patch at row r, column j.
InkPixel GridPatch(PatchGridKind kind, int row, int column, std::uint8_t inkCode);

InkBitmap DrawPatchGrid(const std::vector<std::string> &header, int u, std::uint8_t inkCode,
                        PatchGridKind kind, const TextRenderer *text, PatchList *placed = nullptr);

}  // namespace kv::raster
