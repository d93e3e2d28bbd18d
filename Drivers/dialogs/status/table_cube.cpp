/*
 * Draws a 4 x 4 x 4 block of small isometric cubes, one cube per step. Steps have to be drawn in
 * rising order, because each later cube lies in front of or above the ones it overlaps and paints
 * over them.
 */
#include "Drivers/dialogs/status/table_cube.h"

#include <algorithm>
#include <array>

namespace kv::dialogs {

namespace {

constexpr Rgb kBackground{240, 240, 240};
constexpr Rgb kOutline{0, 0, 0};

void Face(ui::Picture &p, const std::array<Point, 4> &corners, Rgb colour) {
  FillConvex(p, corners, colour);
  // Drawn after the fill, which would cover the outline.
  for (std::size_t i = 0; i < corners.size(); ++i)
    DrawLine(p, corners[i], corners[(i + 1) % corners.size()], kOutline);
}

}  // namespace

ui::Picture MakeCubePicture() {
  return MakePicture(kCubePictureWidth, kCubePictureHeight, kBackground);
}

int TablePercent(int slice) {
  // Slice 32 gives 50; 65, the count after the last slab, is held at 100.
  return std::clamp(slice, 0, 64) * 100 / 64;
}

void DrawCubeStep(ui::Picture &picture, int step) {
  if (step < 0) return;
  step = std::min(step, kCubeSteps - 1);
  // Step 27 gives c = 3, b = 2, a = 1, so x = 120, y = 72 and the colour is 255, 170, 85.
  const int c = step % 4, b = step % 16 / 4, a = step / 16;
  // (x, y) is the top corner; the top face is a rhombus of half-width 2 x 10
  // and half-height 12, the side faces are 24 high.
  const int x = c * 20 - a * 20 + 80, y = c * 12 + a * 12 - b * 24 + 72;
  const Rgb colour{static_cast<std::uint8_t>(c * 255 / 3), static_cast<std::uint8_t>(b * 255 / 3),
                   static_cast<std::uint8_t>(a * 255 / 3)};
  const Rgb halved{static_cast<std::uint8_t>(colour.r / 2), static_cast<std::uint8_t>(colour.g / 2),
                   static_cast<std::uint8_t>(colour.b / 2)};
  const Rgb light{static_cast<std::uint8_t>((colour.r + 255) / 2),
                  static_cast<std::uint8_t>((colour.g + 255) / 2),
                  static_cast<std::uint8_t>((colour.b + 255) / 2)};
  // With x from 20 to 140 and y from 0 to 144, the corners span 0..160 and 0..192, exactly the
  // picture.
  const Point top{x, y}, left{x - 20, y + 12}, right{x + 20, y + 12}, centre{x, y + 24};
  const Point leftLow{x - 20, y + 36}, rightLow{x + 20, y + 36}, bottom{x, y + 48};
  Face(picture, {top, right, centre, left}, light);
  Face(picture, {left, centre, bottom, leftLow}, colour);
  Face(picture, {centre, right, rightLow, bottom}, halved);
}

}  // namespace kv::dialogs
