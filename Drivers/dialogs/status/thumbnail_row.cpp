/*
 * Paints thumbnail rows by darkening the cyan, magenta and yellow values with the black one.
 */
#include "Drivers/dialogs/status/thumbnail_row.h"

namespace kv::dialogs {

namespace {

// a × b / 255 rounded to the nearest integer (both non-negative).
int MulDiv255(int a, int b) {
  return (a * b + 127) / 255;
}

// Equals ink * (255 - k) / 255 up to rounding, so it stays within 0..ink: ink 100 with k 55 gives
// 100 + 33 - 55 = 78.
std::uint8_t Mix(int ink, int k) {
  return static_cast<std::uint8_t>(ink + MulDiv255(255 - ink, k) - k);
}

}  // namespace

Rgb ThumbnailColour(std::uint8_t k, std::uint8_t c, std::uint8_t m, std::uint8_t y) {
  const int black = 255 - k;
  return {Mix(c, black), Mix(m, black), Mix(y, black)};
}

bool DrawThumbnailRow(ui::Picture &picture, const ThumbnailView &t, int row) {
  if (picture.Empty() || row < 0 || row >= picture.height || row >= t.height) return false;
  const int width = std::min(picture.width, t.width);
  for (int x = 0; x < width; ++x) {
    // Computed in 64 bits, and stepped by the thumbnail's own width even when the picture is
    // narrower.
    const std::int64_t j = x + std::int64_t{row} * t.width;
    SetPixel(picture, x, row,
             ThumbnailColour(t.Value(0, j), t.Value(1, j), t.Value(2, j), t.Value(3, j)));
  }
  return true;
}

}  // namespace kv::dialogs
