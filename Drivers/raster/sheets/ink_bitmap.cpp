/*
 * Fills clipped rectangles in both kinds of sheet bitmap and crops an ink bitmap to its top rows.
 */
#include "Drivers/raster/sheets/ink_bitmap.h"

#include <algorithm>

namespace kv::raster {

void InkBitmap::Fill(int x0, int y0, int x1, int y1, InkPixel v) {
  // Set checks no bounds, so the clipping must come first; a rectangle left empty or reversed
  // draws nothing.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Set(x, y, v);
}

void InkBitmap::CropHeight(int height) {
  height = std::clamp(height, 0, height_);
  // Rows are stored top first, so shortening the buffer drops the bottom ones.
  bytes_.resize(static_cast<std::size_t>(height) * static_cast<std::size_t>(width_) * 4);
  height_ = height;
  // Without rows the bitmap becomes 0 x 0, like a default-built one.
  if (height == 0) width_ = 0;
}

void CarrierBitmap::Fill(int x0, int y0, int x1, int y1, std::uint8_t b0, std::uint8_t b1,
                         std::uint8_t b2) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  for (int y = y0; y < y1; ++y) {
    std::uint8_t *row = Row(y);
    for (int x = x0; x < x1; ++x) {
      row[x * 3] = b0;
      row[x * 3 + 1] = b1;
      row[x * 3 + 2] = b2;
    }
  }
}

}  // namespace kv::raster
