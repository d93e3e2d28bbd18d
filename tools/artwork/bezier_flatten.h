#pragma once
// Flattening of cubic Bézier curves into line segments.
#include <vector>

#include "tools/artwork/artwork.h"

namespace kv::artwork {

// Segments that keep a polyline through the curve p0 p1 p2 p3 within
// `tolerance` of it (Wang's bound on the second differences), 1 ..
// kMaxCurveSegments.
int CurveSegments(CutPoint p0, CutPoint p1, CutPoint p2, CutPoint p3, double tolerance);
inline constexpr int kMaxCurveSegments = 10000;

// Appends the points of the curve after p0 (p3 last), evenly spaced in t.
void FlattenCurve(CutPoint p0, CutPoint p1, CutPoint p2, CutPoint p3, double tolerance,
                  std::vector<CutPoint> *out);

}  // namespace kv::artwork
