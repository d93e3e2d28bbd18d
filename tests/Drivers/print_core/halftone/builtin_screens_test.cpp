#include "Drivers/print_core/halftone/builtin_screens.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Drivers/print_core/halftone/screen_file.h"

namespace {

struct Loaded {
  kv::ThresholdMatrix m{};
  int w = 0, h = 0;
  int at(int u, int v) const { return m[u * kv::kMatrixSide + v]; }
};

Loaded Load(std::string_view resource) {
  Loaded l;
  const auto image = kv::BuiltinScreen(resource);
  EXPECT_EQ(image.size(), kv::kScreenFileSize) << resource;
  EXPECT_TRUE(kv::ParseScreen(image, l.m, l.w, l.h)) << resource;
  return l;
}

std::map<int, int> Counts(const Loaded &l) {
  std::map<int, int> counts;
  for (int u = 0; u < l.w; ++u) {
    for (int v = 0; v < l.h; ++v) ++counts[l.at(u, v)];
  }
  return counts;
}

using Cell = std::pair<int, int>;

std::vector<Cell> CellsAtLeast(const Loaded &l, int threshold) {
  std::vector<Cell> cells;
  for (int u = 0; u < l.w; ++u) {
    for (int v = 0; v < l.h; ++v) {
      if (l.at(u, v) >= threshold) cells.push_back({u, v});
    }
  }
  return cells;
}

// Smallest squared distance between two of the cells, on the torus the
// screen tiles.
int MinDistance2(const Loaded &l, const std::vector<Cell> &cells) {
  int best = 1 << 30;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      int du = std::abs(cells[i].first - cells[j].first);
      int dv = std::abs(cells[i].second - cells[j].second);
      du = std::min(du, l.w - du);
      dv = std::min(dv, l.h - dv);
      best = std::min(best, du * du + dv * dv);
    }
  }
  return best;
}

int Components(const Loaded &l, const std::vector<Cell> &cells) {
  std::set<Cell> on(cells.begin(), cells.end());
  std::set<Cell> seen;
  int count = 0;
  for (const Cell &c : cells) {
    if (!seen.insert(c).second) continue;
    ++count;
    std::vector<Cell> stack = {c};
    while (!stack.empty()) {
      const Cell p = stack.back();
      stack.pop_back();
      const Cell next[4] = {{(p.first + 1) % l.w, p.second},
                            {(p.first + l.w - 1) % l.w, p.second},
                            {p.first, (p.second + 1) % l.h},
                            {p.first, (p.second + l.h - 1) % l.h}};
      for (const Cell &q : next) {
        if (on.count(q) && seen.insert(q).second) stack.push_back(q);
      }
    }
  }
  return count;
}

TEST(BuiltinScreens, NamesAndSizes) {
  struct Case {
    const char *resource, *name;
    int w, h;
  } cases[] = {{"FINEDITHER", "Custom Screen", 128, 128},
               {"FINEDITHER1", "Clustered Stoch. Dot", 120, 120},
               {"FINEDITHER2", "Clustered Dot", 8, 8}};
  for (const auto &c : cases) {
    const Loaded l = Load(c.resource);
    EXPECT_EQ(l.w, c.w) << c.resource;
    EXPECT_EQ(l.h, c.h) << c.resource;
    EXPECT_EQ(kv::ScreenName(kv::BuiltinScreen(c.resource)), c.name);
  }
  EXPECT_TRUE(kv::BuiltinScreen("FINEDITHER3").empty());
  EXPECT_TRUE(kv::BuiltinScreen("finedither").empty());
}

TEST(BuiltinScreens, DispersedValueCounts) {
  const auto counts = Counts(Load("FINEDITHER"));
  ASSERT_EQ(counts.size(), 255u);  // 1..255, no 0
  for (int t = 1; t <= 254; ++t) EXPECT_EQ(counts.at(t), 64) << t;
  EXPECT_EQ(counts.at(255), 128);
}

TEST(BuiltinScreens, ClusteredStochasticValueCounts) {
  const auto counts = Counts(Load("FINEDITHER1"));
  ASSERT_EQ(counts.size(), 100u);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(counts.at(k * 255 / 100), 144) << k;
}

TEST(BuiltinScreens, ClusteredDotMatrix) {
  const int dot[8][8] = {
      {252, 236, 204, 172, 156, 188, 220, 240}, {216, 136, 112, 80, 84, 116, 140, 224},
      {200, 108, 52, 24, 28, 56, 120, 192},     {168, 76, 20, 0, 4, 32, 88, 144},
      {152, 72, 16, 12, 8, 36, 92, 160},        {184, 104, 48, 44, 40, 60, 124, 176},
      {232, 132, 100, 68, 64, 96, 128, 208},    {248, 212, 180, 164, 148, 196, 228, 244}};
  const Loaded l = Load("FINEDITHER2");
  for (int u = 0; u < 8; ++u) {
    for (int v = 0; v < 8; ++v) EXPECT_EQ(l.at(u, v), dot[u][v]) << u << "," << v;
  }
}

TEST(BuiltinScreens, DispersedDotsKeepApartInTheHighlights) {
  // Blue noise: the first dots to print are spread out, never neighbours; a
  // random arrangement of as many dots has touching pairs.
  const Loaded l = Load("FINEDITHER");
  const auto first = CellsAtLeast(l, 255);
  ASSERT_EQ(first.size(), 128u);
  EXPECT_GE(MinDistance2(l, first), 36);
  const auto light = CellsAtLeast(l, 240);
  EXPECT_GE(MinDistance2(l, light), 4) << "neighbouring dots at 6% coverage";
}

TEST(BuiltinScreens, ClusteredStochasticGrowsRoundClustersInPlace) {
  const Loaded l = Load("FINEDITHER1");
  // The cluster seeds are spread like blue noise (about ten cells apart).
  const auto seeds = CellsAtLeast(l, 252);
  ASSERT_EQ(seeds.size(), 144u);
  EXPECT_GE(MinDistance2(l, seeds), 36);
  // Through the light tones every level adds one cell to each of the 144
  // clusters: they neither split nor merge.
  for (int k = 99; k >= 85; --k) {
    const int threshold = k * 255 / 100;
    EXPECT_EQ(Components(l, CellsAtLeast(l, threshold)), 144) << "threshold " << threshold;
  }
}

}  // namespace
