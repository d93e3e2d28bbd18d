#pragma once
// Rewrites parts of a built job table before the rows arrive: spot colours
// (every node near an RGB colour prints a given L*a*b*), forced solid inks,
// and blanking the table around one colour range for a single-ribbon pass.
#include "Drivers/raster/separation_tables.h"

namespace kv::raster {

// Calls f(i, j, k) for every value of the cube |x − r|, |y − g|, |z − b| <= radius
// that lies in 0..255, in x, y, z loop order, with node = (value + 2) div 4.
template <typename F>
void ForEachRangeNode(int r, int g, int b, int radius, F &&f) {
  if (radius < 0) return;
  for (long x = static_cast<long>(r) - radius; x <= static_cast<long>(r) + radius; ++x) {
    if (x < 0 || x > 255) continue;
    for (long y = static_cast<long>(g) - radius; y <= static_cast<long>(g) + radius; ++y) {
      if (y < 0 || y > 255) continue;
      for (long z = static_cast<long>(b) - radius; z <= static_cast<long>(b) + radius; ++z) {
        if (z < 0 || z > 255) continue;
        f(static_cast<int>((x + 2) / 4), static_cast<int>((y + 2) / 4),
          static_cast<int>((z + 2) / 4));
      }
    }
  }
}

// The nodes of the range print the Lab colour (through the colour engine as
// it is set up when called: the caller switches gamut mapping off).
void FillSpotColour(SeparationTables &tables, int r, int g, int b, int radius, int lightness, int a,
                    int bStar);

// Force_InkColor kinds 1 and 2: is the selector valid?
bool IsRibbonSelector(int selector);
bool IsInkOfInkSet(int selector, int inkSet);

// Kind 3: the range prints the forced ink of the selector (0..8; others change
// nothing). Kind 4: blank every table, then solid black over the range.
void FillForcedInk(SeparationTables &tables, int selector, int r, int g, int b, int radius);
void IsolateRange(SeparationTables &tables, int r, int g, int b, int radius);

}  // namespace kv::raster
