/*
 * Flattens dents in the boundary by moving a cell onto the chord between its neighbours when the
 * signed turn there falls below a minimum angle. Rows close on themselves in hue, while columns
 * end at the black and white points. Cells change in place in a single pass, so a moved cell is
 * already the neighbour of the next one and the loop order affects the result. Count is left
 * alone.
 */
#include "Drivers/Gamut/colour/gamut/gamut_smooth.h"

#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_geometry.h"

namespace kv::gamut {

double GamutSignedAngle(const JabPoint &A, const JabPoint &B, const JabPoint &C,
                        const JabPoint &Q) {
  using namespace geo;
  const Vec a = V(A), q = V(Q);
  const Vec e1 = V(B) - a;
  const Vec e2 = V(C) - V(B);
  const Vec n = Cross(e1, e2);
  double lengths = Length(e1) * Length(e2);
  if (lengths == 0) lengths = 0.00001;
  // Cosine of the turn between the two steps: a straight path gives angle 0, a right-angled one
  // pi/2. When B coincides with A or C, both c and n are zero and the result is +pi/2.
  const double c = Dot(e1, e2) / lengths;
  // An argument beyond +-1 (or not a number) is a floating-point failure of
  // the degenerate case and counts as no angle at all.
  if (!(c >= -1.0 && c <= 1.0)) return 0.0;
  const double angle = std::acos(c);
  return Dot(n, q - a) - Dot(n, a) < 0 ? -angle : angle;
}

bool GamutSmoothHue(int j, TGamutDescriptor &d, double minimumAngle) {
  if (j < 0 || j >= kGamutSteps) return false;
  bool changed = false;
  // Far up the J axis, so that a level row followed in rising hue turns positively where it bulges
  // and negatively where it dents.
  const JabPoint q{1000, 0, 0};
  for (int i = 0; i < kGamutSteps; ++i) {
    const int prev = i == 0 ? kGamutSteps - 1 : i - 1;
    const int next = i == kGamutSteps - 1 ? 0 : i + 1;
    GamutClampToSegment(prev, j, d);
    GamutClampToSegment(i, j, d);
    GamutClampToSegment(next, j, d);
    TGamutSegment &cell = d.Cell(i, j);
    const JabPoint pPrev = CellPoint(d.Cell(prev, j));
    const JabPoint pNext = CellPoint(d.Cell(next, j));
    if (GamutSignedAngle(pPrev, CellPoint(cell), pNext, q) >= minimumAngle) continue;
    double da = cell.A, db = cell.B;
    // Below chroma 0.5 the point's own hue is too uncertain to define the plane, so the segment's
    // centre direction stands in.
    if (da * da + db * db < 0.25) {
      const JabPoint dir = FromPolar(CellCentreHue(i), CellCentreElevation(j), 1.0);
      da = dir.a;
      db = dir.b;
    }
    SetCellPoint(cell, geo::P(geo::ChordCrossing(geo::V(pPrev), geo::V(pNext),
                                                 geo::HuePlaneNormal(da, db), 0.0)));
    GamutClampToSegment(i, j, d);
    changed = true;
  }
  return changed;
}

bool GamutSmoothElevation(int i, TGamutDescriptor &d, double minimumAngle, double blackJ) {
  if (i < 0 || i >= kGamutSteps) return false;
  bool changed = false;
  const double theta = CellCentreHue(i) - kGamutPi / 2;
  // Level and at right angles to the column's hue, which makes an outward bulge positive on the
  // way from black to white.
  const JabPoint q{0, 1000 * std::cos(theta), 1000 * std::sin(theta)};
  for (int j = 0; j < kGamutSteps; ++j) {
    if (j > 0) GamutClampToSegment(i, j - 1, d);
    GamutClampToSegment(i, j, d);
    if (j + 1 < kGamutSteps) GamutClampToSegment(i, j + 1, d);
    const JabPoint below = j > 0 ? CellPoint(d.Cell(i, j - 1)) : JabPoint{blackJ, 0, 0};
    const JabPoint above = j + 1 < kGamutSteps ? CellPoint(d.Cell(i, j + 1)) : JabPoint{100, 0, 0};
    TGamutSegment &cell = d.Cell(i, j);
    if (GamutSignedAngle(below, CellPoint(cell), above, q) >= minimumAngle) continue;
    const geo::Vec n = geo::ElevationPlaneNormal(CellPoint(cell), i);
    // This plane passes through the centre rather than the origin, hence the offset n.(0, 0, 50)
    // where the hue plane has 0.
    SetCellPoint(cell, geo::P(geo::ChordCrossing(geo::V(below), geo::V(above), n,
                                                 geo::Dot(n, geo::kCentre))));
    GamutClampToSegment(i, j, d);
    changed = true;
  }
  return changed;
}

bool GamutSmoothElevation(int i, TGamutDescriptor &d, double minimumAngle) {
  return GamutSmoothElevation(i, d, minimumAngle, ColourEngine().gamuts.DestBlackJ);
}

}  // namespace kv::gamut
