/*
 * Rasterises fills, lines and frames into one packed array of three bytes a pixel. Every shape
 * ends in Put, which drops pixels outside the picture, so coordinates may run past the edges.
 */
#include "Drivers/dialogs/common/picture_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace kv::dialogs {

PictureCanvas::PictureCanvas(int width, int height, Rgb background) {
  picture_.width = std::max(width, 0);
  picture_.height = std::max(height, 0);
  picture_.rgb.resize(static_cast<std::size_t>(picture_.width) * picture_.height * 3);
  Fill(0, 0, picture_.width, picture_.height, background);
}

Rgb PictureCanvas::At(int x, int y) const {
  // Outside the picture reads as black, the same as a pixel drawn black.
  if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return kBlack;
  const auto *p = &picture_.rgb[(static_cast<std::size_t>(y) * picture_.width + x) * 3];
  return {p[0], p[1], p[2]};
}

void PictureCanvas::Put(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
  auto *p = &picture_.rgb[(static_cast<std::size_t>(y) * picture_.width + x) * 3];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
}

void PictureCanvas::Fill(int x0, int y0, int x1, int y1, Rgb c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, picture_.width);
  y1 = std::min(y1, picture_.height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Put(x, y, c);
}

void PictureCanvas::Line(int x0, int y0, int x1, int y1, Rgb c, int width) {
  width = std::max(width, 1);
  // Bresenham's line, with dy held negative. (0,0) to (3,1) has dx 3, dy -1, err 2 and draws
  // (0,0), (1,0), (2,1), (3,1).
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    for (int i = 0; i < width; ++i)
      for (int j = 0; j < width; ++j) Put(x0 + i, y0 + j, c);
    if (x0 == x1 && y0 == y1) break;
    // Taken once before both tests, because the first changes err; when both hold, the step is
    // diagonal.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void PictureCanvas::DottedVertical(int x, int y0, int y1, Rgb c) {
  // Dots count from the smaller y, so the far end is drawn only at an even distance: 0 to 5 gives
  // 0, 2, 4.
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; y += 2) Put(x, y, c);
}

void PictureCanvas::Frame(Rgb c) {
  const int w = picture_.width, h = picture_.height;
  if (w == 0 || h == 0) return;
  Line(0, 0, w - 1, 0, c);
  Line(0, h - 1, w - 1, h - 1, c);
  Line(0, 0, 0, h - 1, c);
  Line(w - 1, 0, w - 1, h - 1, c);
}

}  // namespace kv::dialogs
