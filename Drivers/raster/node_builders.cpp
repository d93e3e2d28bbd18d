#include "Drivers/raster/node_builders.h"

#include <algorithm>

#include "Drivers/Gamut/colour/blackgen/black_generate.h"
#include "Drivers/Gamut/colour/blackgen/ink_limit.h"
#include "Drivers/Gamut/colour/profile/colour_to_inks.h"
#include "Drivers/raster/ink_codes.h"

namespace kv::raster {
namespace {

// Slots in curve order: cyan, magenta, yellow, black, orange, green, red, blue.
void Store(SeparationTables &t, std::size_t node, const InkSlots &s) {
  const auto b = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  t.Set(0, node, b(s[3]));
  t.Set(1, node, b(s[0]));
  t.Set(2, node, b(s[1]));
  t.Set(3, node, b(s[2]));
  if (t.Channels() >= 6) {
    t.Set(4, node, b(s[4]));
    t.Set(5, node, b(s[5]));
  }
  if (t.Channels() >= 8) {
    t.Set(6, node, b(s[6]));
    t.Set(7, node, b(s[7]));
  }
}

void StoreInks(SeparationTables &tables, int i, int j, int k, const gamut::SixInks &inks) {
  // inks: K, C, M, Y, O, G
  int kk = inks[0], c = inks[1], m = inks[2], y = inks[3], o = inks[4], g = inks[5];
  gamut::BlackGenerate(c, m, y, kk);
  gamut::LimitInk(c, m, y, kk, o, g);
  InkSlots s = {255 - c, 255 - m, 255 - y, 255 - kk, 255 - o, 255 - g, 255, 255};
  ApplyInkCurves(s);
  // A colour never asks for the red or blue ribbon.
  s[6] = 255;
  s[7] = 255;
  Store(tables, NodeIndex(i, j, k), s);
}

}  // namespace

void NodeFromColour(SeparationTables &tables, int i, int j, int c0, int c1, int c2, bool isLab,
                    int k) {
  StoreInks(tables, i, j, k, gamut::ColourToInks(c0, c1, c2, isLab));
}

void NodeFromColour(const gamut::InkConversion &conversion, SeparationTables &tables, int i, int j,
                    int c0, int c1, int c2, bool isLab, int k) {
  StoreInks(tables, i, j, k, gamut::ColourToInks(conversion, c0, c1, c2, isLab));
}

void NodeWithoutProfile(SeparationTables &tables, int i, int j, int r, int g, int b, int k) {
  const int m = std::max({r, g, b});
  int kk = 255, c = 0, mg = 0, y = 0;
  if (m != 0) {
    kk = 255 - m;
    c = (m - r) * 255 / m;
    mg = (m - g) * 255 / m;
    y = (m - b) * 255 / m;
  }
  // Black generation and the ink limit apply in both branches: even full
  // black is a colour the limit and the neutral tables have a say in.
  gamut::BlackGenerate(c, mg, y, kk);
  int o = 0, gr = 0;
  gamut::LimitInk(c, mg, y, kk, o, gr);
  InkSlots s = {255 - c, 255 - mg, 255 - y, 255 - kk, 255, 255, 255, 255};
  ApplyInkCurves(s);
  s[6] = 255;
  s[7] = 255;
  Store(tables, NodeIndex(i, j, k), s);
}

void NodeFromInkCode(SeparationTables &tables, int i, int j, int a0, int a1, int a2, int inkCode,
                     int k) {
  Store(tables, NodeIndex(i, j, k), InkCodeToInks(a0, a1, a2, inkCode));
}

}  // namespace kv::raster
