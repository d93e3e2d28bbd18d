/*
 * Overwrites the nodes of the separation tables that lie near a given RGB colour, either with a
 * Lab colour or with a fixed ink. The fills share one walk over the colour range that visits each
 * node once, and they do nothing when the tables do not exist. The selector checks stand apart:
 * the fills do not call them.
 */
#include "Drivers/raster/spot_colours.h"

#include <array>
#include <cstring>
#include <vector>

#include "Drivers/raster/node_builders.h"

namespace kv::raster {
namespace {

// Each node is written once however many cube values reach it: the result
// is the same, and a radius of 255 would otherwise mean 16 million fills.
template <typename Fill>
void FillRangeOnce(int r, int g, int b, int radius, Fill &&fill) {
  // Up to 4 x 4 x 4 cube values round to the same node. With radius 2 around 100 the values 98 to
  // 102 reach only nodes 25 and 26 on each axis.
  std::vector<bool> seen(kNodeCount, false);
  ForEachRangeNode(r, g, b, radius, [&](int i, int j, int k) {
    const std::size_t n = NodeIndex(i, j, k);
    if (seen[n]) return;
    seen[n] = true;
    fill(i, j, k);
  });
}

// Three ink amounts and the ink code that says which inks they are for.
struct Forced {
  int a0, a1, a2, code;
};
// Indexed by selector. Entry 0 has zero amounts and so prints no ink; entries 7 and 8 share code
// 114 and differ in which amount is full.
constexpr std::array<Forced, 9> kForced = {{{0, 0, 0, 1},
                                            {255, 0, 0, 1},
                                            {255, 0, 0, 2},
                                            {255, 0, 0, 4},
                                            {255, 0, 0, 8},
                                            {255, 0, 0, 16},
                                            {255, 0, 0, 32},
                                            {0, 255, 0, 114},
                                            {0, 0, 255, 114}}};

}  // namespace

void FillSpotColour(SeparationTables &tables, int r, int g, int b, int radius, int lightness, int a,
                    int bStar) {
  if (!tables.Exists()) return;
  FillRangeOnce(r, g, b, radius, [&](int i, int j, int k) {
    NodeFromColour(tables, i, j, lightness, a, bStar, true, k);
  });
}

bool IsRibbonSelector(int selector) {
  return selector >= 1 && selector <= 11;
}

// Ink sets 0, 1 and 5 accept 4, 6 and 8 selectors, counted from 1; any other set accepts none.
bool IsInkOfInkSet(int selector, int inkSet) {
  switch (inkSet) {
    case 0:
      return selector >= 1 && selector <= 4;
    case 1:
      return selector >= 1 && selector <= 6;
    case 5:
      return selector >= 1 && selector <= 8;
    default:
      return false;
  }
}

void FillForcedInk(SeparationTables &tables, int selector, int r, int g, int b, int radius) {
  // The range check has to precede the lookup, as kForced has entries for 0 to 8 only.
  if (!tables.Exists() || selector < 0 || selector > 8) return;
  const Forced f = kForced[static_cast<std::size_t>(selector)];
  FillRangeOnce(r, g, b, radius, [&](int i, int j, int k) {
    NodeFromInkCode(tables, i, j, f.a0, f.a1, f.a2, f.code, k);
  });
}

void IsolateRange(SeparationTables &tables, int r, int g, int b, int radius) {
  if (!tables.Exists()) return;
  // 255 is no ink in the tables. Blanking has to come first, or it would erase the black range
  // written below.
  for (int c = 0; c < tables.Channels(); ++c) std::memset(tables.Table(c), 255, kNodeCount);
  FillRangeOnce(r, g, b, radius,
                [&](int i, int j, int k) { NodeFromInkCode(tables, i, j, 255, 0, 0, 1, k); });
}

}  // namespace kv::raster
