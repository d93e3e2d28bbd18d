#pragma once
// Swatch sheets: up to 432 six-ink colours of a profile, 18 to a row, drawn
// on a pair of carrier bitmaps (black, cyan, magenta on the first; yellow,
// orange, green on the second).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/raster/sheets/ink_bitmap.h"
#include "Drivers/raster/sheets/text_renderer.h"

namespace kv::raster {

inline constexpr int kSwatchSheetWidth = 800;
inline constexpr int kSwatchSheetHeight = 1100;
inline constexpr int kSwatchesPerRow = 18;
inline constexpr int kSwatchRows = 24;
inline constexpr std::size_t kSwatchesPerSheet = 432;
inline constexpr int kSwatchTextHeight = 16;
inline constexpr int kMinCarrierTextHeight = 9;

// The six amounts of one swatch line (black, cyan, magenta, yellow, orange,
// green as hexadecimal fields of one or two digits); a group that does not
// parse is nullopt and leaves its place empty on that bitmap.
struct SwatchInks {
  std::optional<std::array<std::uint8_t, 3>> first;   // black, cyan, magenta
  std::optional<std::array<std::uint8_t, 3>> second;  // yellow, orange, green
};
SwatchInks ParseSwatchLine(std::string_view line);

struct SwatchSheet {
  CarrierBitmap a, b;
};

// The title at (4, 4) and the second line at (4, 20) in black on the first
// bitmap, then the swatches of lines[0 .. 431].
SwatchSheet DrawSwatchSheet(const std::vector<std::string> &lines, const std::string &title,
                            const std::string &second, const TextRenderer *text);

// Draws a line of text in black on a carrier bitmap with its top at (x, y),
// smaller (down to kMinCarrierTextHeight) when it would not fit the width.
void DrawCarrierText(CarrierBitmap &bitmap, std::string_view line, int x, int y, int pixelHeight,
                     const TextRenderer *text);

// The list cut into sheets of at most 432 lines.
std::vector<std::vector<std::string>> SwatchPages(const std::vector<std::string> &lines);

}  // namespace kv::raster
