#pragma once
// The block of text lines at the top of a single-bitmap sheet: the job, the
// profile and the settings it was printed with, so a measured sheet can be
// told apart from the next one.
#include <string>
#include <vector>

#include "Drivers/raster/sheets/ink_bitmap.h"
#include "Drivers/raster/sheets/text_renderer.h"

namespace kv::raster {

inline constexpr int kMinHeaderCharHeight = 9;
// Character height of the header text: 6u * 15 / 36 rounded (15 at u = 6),
// at least kMinHeaderCharHeight.
int HeaderCharHeight(int u);
// Height the header takes: one line per entry. No lines: 0.
int HeaderHeight(const std::vector<std::string> &lines, int u, const TextRenderer *text);
// Draws the lines in black ink from x = 6u, y = 0, and returns the header's
// height, where the sheet's rows begin. Without a renderer the lines keep
// their place but stay blank.
int DrawHeaderBlock(InkBitmap &sheet, const std::vector<std::string> &lines, int u,
                    const TextRenderer *text);

}  // namespace kv::raster
