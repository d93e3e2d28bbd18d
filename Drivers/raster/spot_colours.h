#pragma once
// Rewrites parts of a built job table before the rows arrive: spot colours
// (every node near an RGB colour prints a given L*a*b*), forced solid inks,
// and blanking the table around one colour range for a single-ribbon pass.
#include <algorithm>

#include "Drivers/raster/separation_tables.h"

namespace kv::raster {

// Calls f(i, j, k) for every value of the cube |x − r|, |y − g|, |z − b| <= radius
// that lies in 0..255, in x, y, z loop order, with node = (value + 2) div 4.
// Only the part of the cube inside 0..255 is walked, so any radius costs at
// most one pass over the colour cube (a radius of 2^31 is the whole cube).
template <typename F>
void ForEachRangeNode(int r, int g, int b, int radius, F &&f) {
  if (radius < 0) return;
  const auto from = [radius](int c) { return std::max<long long>(0, 1LL * c - radius); };
  const auto to = [radius](int c) { return std::min<long long>(255, 1LL * c + radius); };
  for (long long x = from(r); x <= to(r); ++x)
    for (long long y = from(g); y <= to(g); ++y)
      for (long long z = from(b); z <= to(b); ++z)
        f(static_cast<int>((x + 2) / 4), static_cast<int>((y + 2) / 4),
          static_cast<int>((z + 2) / 4));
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
