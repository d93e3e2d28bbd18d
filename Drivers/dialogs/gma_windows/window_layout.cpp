/*
 * Works out window positions from sizes alone, giving one point per size in the same order so that
 * a caller can match them by index. The functions keep no state between calls: the caller holds
 * the cascade offset and passes it back in.
 */
#include "Drivers/dialogs/gma_windows/window_layout.h"

#include <algorithm>

namespace kv::dialogs {

std::vector<WindowPoint> TilePositions(const std::vector<WindowSize> &sizes, int areaWidth) {
  std::vector<WindowPoint> out;
  out.reserve(sizes.size());
  int x = 0, y = 0, rowHeight = 0;
  for (const WindowSize &s : sizes) {
    // With an area 760 wide and windows of 300, x goes 0, 300, then 600 + 300 passes 760 and the
    // third starts a new row.
    if (x > 0 && x + s.width > areaWidth) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    out.push_back({x, y});
    x += s.width;
    rowHeight = std::max(rowHeight, s.height);
  }
  return out;
}

std::vector<WindowPoint> CascadePositions(const std::vector<WindowSize> &sizes, int areaWidth,
                                          int areaHeight) {
  std::vector<WindowPoint> out;
  out.reserve(sizes.size());
  int step = 0;
  for (const WindowSize &s : sizes) {
    int at = step * kCascadeStep;
    if (step > 0 && (at + s.width > areaWidth || at + s.height > areaHeight)) {
      step = 0;
      at = 0;
    }
    out.push_back({at, at});
    ++step;
  }
  return out;
}

int NextCascadeOffset(int offset, int listWidth) {
  const int next = offset + kCascadeOffsetStep;
  return next > listWidth - kCascadeOffsetMargin ? 0 : next;
}

}  // namespace kv::dialogs
