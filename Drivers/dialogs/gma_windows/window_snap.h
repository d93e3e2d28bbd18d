#pragma once
// Where a GMA window lands while it is dragged inside the window list: an
// edge that comes near an edge of another visible window snaps to it, and
// the window never leaves the list's area.
#include <vector>

namespace kv::dialogs {

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  friend bool operator==(const WindowRect &, const WindowRect &) = default;
};

// Edges this close (or closer) snap together.
inline constexpr int kSnapDistance = 6;

// The place for a window dragged to `moved`. A vertical edge (left or right)
// snaps to a vertical edge of another window when they are at most
// kSnapDistance apart and the two windows' vertical spans overlap or come
// within kSnapDistance of each other (the edges really meet); horizontal
// edges likewise. The nearest edge wins, the earlier window on a tie. The
// result is then kept inside 0 .. areaWidth x 0 .. areaHeight (a window
// larger than the area stays at its left or top).
WindowRect SnapWindow(const WindowRect &moved, const std::vector<WindowRect> &others, int areaWidth,
                      int areaHeight);

}  // namespace kv::dialogs
