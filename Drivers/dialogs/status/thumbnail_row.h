#pragma once
// One row of the "Print Preview" picture: the black, cyan, magenta and yellow
// thumbnail values mixed into a screen colour.
#include "Drivers/dialogs/status/picture_draw.h"
#include "Drivers/dialogs/status/thumbnail_view.h"

namespace kv::dialogs {

// The screen colour of one pixel (255 = no ink for each value).
Rgb ThumbnailColour(std::uint8_t k, std::uint8_t c, std::uint8_t m, std::uint8_t y);

// Repaints row `row` of `picture` (the thumbnail's size); rows outside it are
// ignored. Returns whether anything was drawn.
bool DrawThumbnailRow(ui::Picture &picture, const ThumbnailView &thumbnail, int row);

}  // namespace kv::dialogs
