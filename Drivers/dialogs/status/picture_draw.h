#pragma once
// The few drawing operations the status pictures need, on plain RGB
// pictures so they stay testable without a display. Everything is clipped to
// the picture.
#include <cstdint>
#include <span>

#include "Drivers/platform/ui/window_model.h"

namespace kv::dialogs {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb &) const = default;
};

struct Point {
  int x = 0, y = 0;
};

// Larger sides than any status picture; refused before allocating.
inline constexpr int kMaxPictureSide = 4096;

// A picture filled with one colour; an empty picture when a side is not
// positive or above kMaxPictureSide.
ui::Picture MakePicture(int width, int height, Rgb colour);
void Fill(ui::Picture &picture, Rgb colour);
Rgb PixelAt(const ui::Picture &picture, int x, int y);
void SetPixel(ui::Picture &picture, int x, int y, Rgb colour);
void FillRow(ui::Picture &picture, int y, Rgb colour);
// Both end points included.
void DrawLine(ui::Picture &picture, Point a, Point b, Rgb colour);
// A convex polygon, its edges included.
void FillConvex(ui::Picture &picture, std::span<const Point> corners, Rgb colour);

}  // namespace kv::dialogs
