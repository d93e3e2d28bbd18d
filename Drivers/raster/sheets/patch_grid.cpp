/*
 * Builds a sheet of colour patches under a header, one patch for each position in a grid whose
 * shape depends on the kind. The drawing walks rows and columns, asks for the amounts at each
 * position, fills the patch and can record its rectangle and pixel for the caller. Amounts come
 * from counting positions in base 4, 5 or 6, so the grid shape and the level formulas must be
 * changed together.
 */
#include "Drivers/raster/sheets/patch_grid.h"

#include <array>

#include "Drivers/raster/sheets/header_block.h"
#include "Drivers/raster/sheets/ramp_strips.h"

namespace kv::raster {

namespace {

// Integer division rounds down: digits 0 to 4 give 0, 63, 127, 191, 255.
std::uint8_t Level5(int d) {
  return static_cast<std::uint8_t>(255 * d / 4);
}
std::uint8_t Level6(int d) {
  return static_cast<std::uint8_t>(255 * d / 5);
}

}  // namespace

PatchGridKind PatchGridKindOf(int kind) {
  if (kind == 10) return PatchGridKind::Cube5;
  if (kind == 20) return PatchGridKind::Cube6;
  return PatchGridKind::Levels4;
}

GridShape GridShapeOf(PatchGridKind kind) {
  switch (kind) {
    case PatchGridKind::Cube5:
      return {15, 9};
    case PatchGridKind::Cube6:
      return {18, 12};
    default:
      return {16, 8};
  }
}

// The first amount changes fastest and the third slowest. In Cube5, row 2, column 7 is n = 37,
// with digits 2, 2, 1 and amounts 127, 127, 63.
InkPixel GridPatch(PatchGridKind kind, int row, int column, std::uint8_t inkCode) {
  const int n = GridShapeOf(kind).columns * row + column;
  switch (kind) {
    case PatchGridKind::Cube5:
      // The 15 x 9 grid has 135 places, so the last ten carry no ink but keep the ink code.
      if (n >= 125) return {0, 0, 0, inkCode};
      return {Level5(n % 5), Level5((n / 5) % 5), Level5(n / 25), inkCode};
    case PatchGridKind::Cube6:
      return {Level6(n % 6), Level6((n / 6) % 6), Level6(n / 36), inkCode};
    default: {
      // 255 d / 3 rounded, then the light end of the scale in finer steps.
      static constexpr std::array<std::uint8_t, 4> kFull{0, 85, 170, 255};
      static constexpr std::array<std::uint8_t, 4> kLight{191, 213, 234, 255};
      const auto &levels = row < 4 ? kFull : kLight;
      return {levels[static_cast<std::size_t>(column % 4)],
              levels[static_cast<std::size_t>((column / 4) % 4)],
              levels[static_cast<std::size_t>(row % 4)], inkCode};
    }
  }
}

InkBitmap DrawPatchGrid(const std::vector<std::string> &header, int u, std::uint8_t inkCode,
                        PatchGridKind kind, const TextRenderer *text, PatchList *placed) {
  if (u == 0) u = kDefaultSheetUnit;
  const GridShape shape = GridShapeOf(kind);
  // 7 * (columns - 1) + 13 units is the left margin of 6 plus 7 per column; the extra pixel column
  // ends the last separator at the right edge.
  InkBitmap sheet(u * (7 * (shape.columns - 1) + 13) + 1, 180 * u);
  int y = DrawHeaderBlock(sheet, header, u, text);
  const int patchW = 6 * u, patchH = 6 * u + 1;
  for (int r = 0; r < shape.rows; ++r) {
    y += 6 * u;
    // A row that does not fit whole ends the drawing, so `placed` may hold fewer patches than the
    // grid has.
    if (y + patchH > sheet.height()) break;
    for (int j = 0; j < shape.columns; ++j) {
      const int x = 6 * u + 7 * u * j;
      const InkPixel p = GridPatch(kind, r, j, inkCode);
      sheet.Fill(x, y, x + patchW, y + patchH, p);
      if (placed) placed->push_back({x, y, patchW, patchH, p});
      // A black edge after each row's first patch marks where a row starts.
      const bool mark = kind == PatchGridKind::Levels4 && j == 0;
      // The separator reaches one pixel column into the next patch, which is drawn later and
      // covers it; the left to right order matters.
      sheet.Fill(x + patchW, y, x + 7 * u + 1, y + patchH, mark ? kFullBlack : kBlankPixel);
    }
    y += patchH;
  }
  return sheet;
}

}  // namespace kv::raster
