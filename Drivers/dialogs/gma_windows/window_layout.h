#pragma once
// The window list's arrangements: tiling, cascading and the offset at which
// an added window appears.
#include <vector>

#include "Drivers/dialogs/gma_windows/window_snap.h"

namespace kv::dialogs {

struct WindowSize {
  int width = 0;
  int height = 0;
};
struct WindowPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const WindowPoint &, const WindowPoint &) = default;
};

// "Tile Windows": left to right from the top left corner; a window that
// would pass the area's width starts a new row below the tallest window of
// the row before (the first window of a row stays even when it alone is
// wider than the area).
std::vector<WindowPoint> TilePositions(const std::vector<WindowSize> &sizes, int areaWidth);

// "Cascade Windows": each window one step further right and down than the
// one before; a window that would pass the area's right or bottom edge
// starts again at the top left corner.
inline constexpr int kCascadeStep = 50;
std::vector<WindowPoint> CascadePositions(const std::vector<WindowSize> &sizes, int areaWidth,
                                          int areaHeight);

// An added window appears at the cascade offset (both x and y), which then
// grows by this much and returns to 0 once it exceeds the list's width less
// kCascadeOffsetMargin.
inline constexpr int kCascadeOffsetStep = 18;
inline constexpr int kCascadeOffsetMargin = 200;
int NextCascadeOffset(int offset, int listWidth);

}  // namespace kv::dialogs
