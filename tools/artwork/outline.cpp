/*
 * Compares outlines and turns them into the point lists that are cut. Each outline is scaled and
 * moved first and flattened afterwards, so the tolerance applies to the placed size. Points that
 * coincide are merged on the way, and closing is settled once a path is complete.
 */
#include "tools/artwork/outline.h"

#include <cmath>

#include "tools/artwork/bezier_flatten.h"

namespace kv::artwork {
namespace {

// Points this close are one point (well below a plotter unit).
constexpr double kSamePointMm = 1e-6;
// A path whose end lies this close to its start has come back to it.
constexpr double kClosingSlackMm = 1e-4;

// Tests each axis by itself, so the slack is a square and not a circle.
bool Near(CutPoint a, CutPoint b, double slack) {
  return std::fabs(a.x - b.x) <= slack && std::fabs(a.y - b.y) <= slack;
}

void Add(std::vector<CutPoint> *v, CutPoint p) {
  if (!v->empty() && Near(v->back(), p, kSamePointMm)) return;
  v->push_back(p);
}

}  // namespace

// Segments must agree in order and kind, so the same shape drawn backwards or from another start
// counts as different.
bool SameOutline(const Outline &a, const Outline &b, double slack) {
  if (a.closed != b.closed || a.segments.size() != b.segments.size()) return false;
  if (!Near(a.start, b.start, slack)) return false;
  for (std::size_t i = 0; i < a.segments.size(); ++i) {
    const OutlineSegment &p = a.segments[i], &q = b.segments[i];
    if (p.curve != q.curve || !Near(p.to, q.to, slack)) return false;
    if (p.curve && (!Near(p.c1, q.c1, slack) || !Near(p.c2, q.c2, slack))) return false;
  }
  return true;
}

std::vector<CutPath> FlattenOutlines(const std::vector<Outline> &outlines, double sx, double sy,
                                     CutPoint offset, double tolerance, std::size_t maxPoints) {
  auto place = [&](CutPoint p) { return CutPoint{p.x * sx + offset.x, p.y * sy + offset.y}; };
  std::vector<CutPath> out;
  std::size_t total = 0;
  for (const Outline &o : outlines) {
    CutPath path;
    path.closed = o.closed;
    CutPoint cur = place(o.start);
    Add(&path.points, cur);
    for (const OutlineSegment &s : o.segments) {
      const CutPoint to = place(s.to);
      if (s.curve) {
        std::vector<CutPoint> pts;
        FlattenCurve(cur, place(s.c1), place(s.c2), to, tolerance, &pts);
        for (const CutPoint &p : pts) Add(&path.points, p);
      } else {
        Add(&path.points, to);
      }
      cur = to;
      // Checked after each segment, so an oversized job stops early instead of filling memory
      // first.
      if (total + path.points.size() > maxPoints)
        throw ArtworkError("the cut paths have more than " + std::to_string(maxPoints) + " points");
    }
    // Points A B C A become A B C, closed. The size test keeps a lone point from matching itself.
    if (path.points.size() >= 2 && Near(path.points.front(), path.points.back(), kClosingSlackMm)) {
      path.points.pop_back();
      path.closed = true;
    }
    // A line out and back, A B A, is down to two points by now and is skipped.
    if (path.points.size() < (path.closed ? 3u : 2u)) continue;
    total += path.points.size();
    out.push_back(std::move(path));
  }
  return out;
}

}  // namespace kv::artwork
