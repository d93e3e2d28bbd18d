/*
 * Gives cells with Count 0 a point by cutting the chord between two filled neighbours with a plane
 * through the cell's own direction. The column pass can also lean on the white and black points,
 * so it runs first and the row pass builds on what it gained. A new point gets Count 1 at once and
 * serves as a neighbour for later cells. Cells without neighbours in reach stay at Count 0.
 */
#include "Drivers/Gamut/colour/gamut/gamut_fill.h"

#include "Drivers/Gamut/colour/gamut/gamut_geometry.h"

namespace kv::gamut {
namespace {

constexpr int kFillReach = 6;  // farthest filled neighbour an empty cell is filled from

// The remainder keeps the sign of i, hence the second addition: -1 gives 20.
int Wrap(int i) {
  return ((i % kGamutSteps) + kGamutSteps) % kGamutSteps;
}
bool Filled(const TGamutDescriptor &d, int i, int j) {
  return d.Cell(i, j).Count > 0;
}

}  // namespace

void GamutFillAcrossHue(int j, TGamutDescriptor &d) {
  if (j < 0 || j >= kGamutSteps) return;
  for (int i = 0; i < kGamutSteps; ++i) {
    if (d.Cell(i, j).Count != 0) continue;
    int hi = -1;
    for (int k = 1; k <= kFillReach && hi < 0; ++k)
      if (Filled(d, Wrap(i + k), j)) hi = Wrap(i + k);
    if (hi < 0) continue;
    int lo = -1;
    // The six steps count from hi, not from i: with i = 0 and hi = 4 the search covers 3, 2, 1, 0,
    // 20 and 19.
    for (int m = 0; m < kFillReach && lo < 0; ++m)
      if (Filled(d, Wrap(hi - 1 - m), j)) lo = Wrap(hi - 1 - m);
    if (lo < 0) continue;
    GamutClampToSegment(hi, j, d);
    // A cell still at the centre has no direction; the clamp's minimum radius gives it one for the
    // plane normal.
    GamutClampToSegment(i, j, d);
    GamutClampToSegment(lo, j, d);
    TGamutSegment &cell = d.Cell(i, j);
    const geo::Vec n = geo::HuePlaneNormal(cell.A, cell.B);
    const geo::Vec pHi = geo::V(CellPoint(d.Cell(hi, j)));
    const geo::Vec pLo = geo::V(CellPoint(d.Cell(lo, j)));
    SetCellPoint(cell, geo::P(geo::ChordCrossing(pHi, pLo, n, 0.0)));
    cell.Count = 1;
    GamutClampToSegment(i, j, d);
  }
}

void GamutFillAcrossElevation(int i, TGamutDescriptor &d, double Jwhite, double Jblack) {
  if (i < 0 || i >= kGamutSteps) return;
  constexpr int kTop = kGamutSteps - 1;
  for (int j = 0; j < kGamutSteps; ++j) {
    if (d.Cell(i, j).Count != 0) continue;
    int up = -1;
    for (int k = 1; k <= kFillReach && up < 0; ++k)
      if (j + k > kTop || Filled(d, i, j + k)) up = j + k;
    if (up < 0) continue;
    // -1 already stands for the black point, so "none" needs a value outside -1 ... 20.
    int down = kGamutSteps;  // "none"
    for (int m = 0; m < kFillReach && down == kGamutSteps; ++m) {
      const int c = up - 1 - m;
      if (c < 0 || Filled(d, i, c)) down = c;
    }
    if (down == kGamutSteps) continue;
    if (up <= kTop) GamutClampToSegment(i, up, d);
    GamutClampToSegment(i, j, d);
    if (down >= 0) GamutClampToSegment(i, down, d);
    const geo::Vec upper = up > kTop ? geo::Vec{0, 0, Jwhite} : geo::V(CellPoint(d.Cell(i, up)));
    const geo::Vec lower = down < 0 ? geo::Vec{0, 0, Jblack} : geo::V(CellPoint(d.Cell(i, down)));
    TGamutSegment &cell = d.Cell(i, j);
    const geo::Vec n = geo::ElevationPlaneNormal(CellPoint(cell), i);
    SetCellPoint(cell, geo::P(geo::ChordCrossing(upper, lower, n, geo::Dot(n, geo::kCentre))));
    cell.Count = 1;
    GamutClampToSegment(i, j, d);
  }
}

void GamutFillAll(TGamutDescriptor &d, double Jwhite, double Jblack) {
  for (int i = 0; i < kGamutSteps; ++i) GamutFillAcrossElevation(i, d, Jwhite, Jblack);
  for (int j = 0; j < kGamutSteps; ++j) GamutFillAcrossHue(j, d);
}

}  // namespace kv::gamut
