#pragma once
// A cut path as it was drawn: lines and cubic curves in millimetres of the
// page. It is flattened only once the print's scale is known, so the
// tolerance holds on the print, whatever its size.
#include <cstddef>
#include <vector>

#include "tools/artwork/artwork.h"

namespace kv::artwork {

struct OutlineSegment {
  bool curve = false;  // a cubic through c1 and c2 to `to`; else a line to `to`
  CutPoint c1, c2, to;
};

struct Outline {
  CutPoint start;
  std::vector<OutlineSegment> segments;
  bool closed = false;
};

// Whether two outlines are the same within `slack` mm (a path painted twice,
// filled then stroked, is cut once).
bool SameOutline(const Outline &a, const Outline &b, double slack);

// Scales, moves and flattens. A path that ends on its start is closed and
// does not repeat it; nothing is returned for a path that shrinks to a dot
// (or to a closed sliver of two points). Points beyond `maxPoints` in all
// are refused with ArtworkError.
std::vector<CutPath> FlattenOutlines(const std::vector<Outline> &outlines, double sx, double sy,
                                     CutPoint offset, double tolerance, std::size_t maxPoints);

}  // namespace kv::artwork
