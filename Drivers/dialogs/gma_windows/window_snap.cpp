#include "Drivers/dialogs/gma_windows/window_snap.h"

#include <algorithm>
#include <cstdlib>

namespace kv::dialogs {
namespace {

// Whether the spans [a0, a1) and [b0, b1) overlap or lie within the snap
// distance of each other.
bool SpansMeet(int a0, int a1, int b0, int b1) {
  return a0 <= b1 + kSnapDistance && b0 <= a1 + kSnapDistance;
}

// The shift that brings the nearest of the moving window's two edges
// (at lo and lo + size) onto one of the other window's edges, kept when it
// is smaller than the best so far.
void Nearest(int lo, int size, int otherLo, int otherHi, int &best, int &shift) {
  for (const int edge : {lo, lo + size})
    for (const int target : {otherLo, otherHi}) {
      const int d = target - edge;
      if (std::abs(d) <= kSnapDistance && std::abs(d) < best) {
        best = std::abs(d);
        shift = d;
      }
    }
}

int Clamp(int at, int size, int area) {
  return std::max(0, std::min(at, area - size));
}

}  // namespace

WindowRect SnapWindow(const WindowRect &moved, const std::vector<WindowRect> &others, int areaWidth,
                      int areaHeight) {
  int bestX = kSnapDistance + 1, shiftX = 0;
  int bestY = kSnapDistance + 1, shiftY = 0;
  for (const WindowRect &o : others) {
    if (SpansMeet(moved.y, moved.Bottom(), o.y, o.Bottom()))
      Nearest(moved.x, moved.width, o.x, o.Right(), bestX, shiftX);
    if (SpansMeet(moved.x, moved.Right(), o.x, o.Right()))
      Nearest(moved.y, moved.height, o.y, o.Bottom(), bestY, shiftY);
  }
  WindowRect r = moved;
  r.x = Clamp(moved.x + shiftX, moved.width, areaWidth);
  r.y = Clamp(moved.y + shiftY, moved.height, areaHeight);
  return r;
}

}  // namespace kv::dialogs
