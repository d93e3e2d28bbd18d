/*
 * Software drawing on an RGB picture held as rows of three-byte pixels. MakePicture allocates and
 * fills the buffer, and the line, row and polygon routines all write through SetPixel, whose
 * bounds check does the clipping. The checks use width and height, so rgb must hold width * height
 * * 3 bytes.
 */
#include "Drivers/dialogs/status/picture_draw.h"

#include <algorithm>
#include <cstdlib>

namespace kv::dialogs {

ui::Picture MakePicture(int width, int height, Rgb colour) {
  ui::Picture p;
  // A size out of range yields the picture without pixels, so callers have to cope with an empty
  // one.
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return p;
  p.width = width;
  p.height = height;
  p.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  Fill(p, colour);
  return p;
}

void Fill(ui::Picture &picture, Rgb colour) {
  for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    picture.rgb[i] = colour.r;
    picture.rgb[i + 1] = colour.g;
    picture.rgb[i + 2] = colour.b;
  }
}

Rgb PixelAt(const ui::Picture &picture, int x, int y) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return {};
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                         static_cast<std::size_t>(x)) *
                        3;
  return {picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]};
}

void SetPixel(ui::Picture &picture, int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 3 = 69.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                         static_cast<std::size_t>(x)) *
                        3;
  picture.rgb[i] = colour.r;
  picture.rgb[i + 1] = colour.g;
  picture.rgb[i + 2] = colour.b;
}

void FillRow(ui::Picture &picture, int y, Rgb colour) {
  for (int x = 0; x < picture.width; ++x) SetPixel(picture, x, y, colour);
}

void DrawLine(ui::Picture &picture, Point a, Point b, Rgb colour) {
  // Bresenham in 64 bits: end points far outside the picture (a graph of a
  // huge job) must not overflow.
  std::int64_t x = a.x, y = a.y;
  const std::int64_t dx = std::llabs(std::int64_t{b.x} - a.x), sx = a.x < b.x ? 1 : -1;
  // dy is kept negative, so err = dx + dy balances both axes. From (0, 0) to (4, 2) the pixels are
  // (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
  const std::int64_t dy = -std::llabs(std::int64_t{b.y} - a.y), sy = a.y < b.y ? 1 : -1;
  std::int64_t err = dx + dy;
  for (;;) {
    if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
      SetPixel(picture, static_cast<int>(x), static_cast<int>(y), colour);
    if (x == b.x && y == b.y) return;
    // Past the picture on the way out: nothing more to draw.
    if ((sx > 0 ? x >= picture.width : x < 0) && (sy > 0 ? y >= picture.height : y < 0)) return;
    // Taken once before err changes, so both tests see the same value and one pass can step
    // diagonally.
    const std::int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void FillConvex(ui::Picture &picture, std::span<const Point> corners, Rgb colour) {
  if (corners.size() < 3) return;
  int x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Point &p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Clipping the bounding box first keeps the loops within the picture, however far out the
  // corners lie.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, picture.width - 1);
  y1 = std::min(y1, picture.height - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Inside when on the same side of every edge (either winding).
      bool neg = false, pos = false;
      for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point &a = corners[i], &b = corners[(i + 1) % corners.size()];
        // For corners (0, 0), (4, 0), (0, 4), pixel (1, 1) gives 4, 8 and 4 and is painted; (3, 3)
        // gives 12 and then -8 and is skipped. Zero, on an edge's line, counts for neither side,
        // so borders are painted.
        const std::int64_t cross =
            std::int64_t{b.x - a.x} * (y - a.y) - std::int64_t{b.y - a.y} * (x - a.x);
        neg |= cross < 0;
        pos |= cross > 0;
      }
      if (!(neg && pos)) SetPixel(picture, x, y, colour);
    }
}

}  // namespace kv::dialogs
