/*
 * Trades cells between nearby clusters on a torus so that they lie closer to their sites, for a
 * limited number of passes. RelaxClusters keeps a member list for each cluster beside the owner
 * table, and SwapPair updates both, so the two must agree. Sites move only between passes, so all
 * swaps of one pass are measured against the same sites.
 */
#include "capacity_voronoi.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace screengen {
namespace {

double Wrap(double d, int period) {
  // Into [-period / 2, period / 2).
  d = std::fmod(d, period);
  if (d < -period / 2.0) d += period;
  if (d >= period / 2.0) d -= period;
  return d;
}

Site Centroid(Grid grid, Site near, const std::vector<int> &cells) {
  // Mean of the wrapped offsets from the current site: well defined on the
  // torus as long as a cluster spans less than half the grid.
  double sx = 0;
  double sy = 0;
  for (int cell : cells) {
    sx += Wrap(cell % grid.width - near.x, grid.width);
    sy += Wrap(cell / grid.width - near.y, grid.height);
  }
  // The caller must pass at least one cell, since the sums are divided by the count.
  const double n = static_cast<double>(cells.size());
  Site s{near.x + sx / n, near.y + sy / n};
  // Adding one side first keeps fmod from seeing a negative value: -0.5 on a width of 120 becomes
  // 119.5.
  s.x = std::fmod(s.x + grid.width, grid.width);
  s.y = std::fmod(s.y + grid.height, grid.height);
  return s;
}

// Swaps cells between clusters a and b while that lowers the summed squared
// distances; returns whether anything moved.
bool SwapPair(Grid grid, Clusters &c, int a, int b, std::vector<std::vector<int>> &members) {
  auto gains = [&](int from, int to) {
    std::vector<std::pair<double, int>> g;
    g.reserve(members[from].size());
    for (int cell : members[from]) {
      g.emplace_back(Distance2(grid, cell, c.sites[from]) - Distance2(grid, cell, c.sites[to]),
                     cell);
    }
    std::sort(g.begin(), g.end(), [](const auto &l, const auto &r) {
      return l.first != r.first ? l.first > r.first : l.second < r.second;
    });
    return g;
  };
  const auto ga = gains(a, b);
  const auto gb = gains(b, a);
  // Pairs the best gain of one side with the best of the other. Both lists fall, so the first pair
  // without a real profit ends the search: gains 5, 1 and 3, -2 give sums 8 and -1, so k is 1. The
  // small threshold keeps rounding errors from counting as progress.
  std::size_t k = 0;
  while (k < ga.size() && k < gb.size() && ga[k].first + gb[k].first > 1e-9) ++k;
  if (k == 0) return false;
  members[a].clear();
  members[b].clear();
  // Exactly k cells go each way, which is what keeps the cluster sizes fixed.
  for (std::size_t i = 0; i < ga.size(); ++i) {
    const int to = i < k ? b : a;
    c.owner[ga[i].second] = to;
    members[to].push_back(ga[i].second);
  }
  for (std::size_t i = 0; i < gb.size(); ++i) {
    const int to = i < k ? a : b;
    c.owner[gb[i].second] = to;
    members[to].push_back(gb[i].second);
  }
  return true;
}

}  // namespace

double Distance2(Grid grid, int cell, Site site) {
  const double dx = Wrap(cell % grid.width - site.x, grid.width);
  const double dy = Wrap(cell / grid.width - site.y, grid.height);
  return dx * dx + dy * dy;
}

void RelaxClusters(Grid grid, Clusters &c, int maxPasses) {
  const int count = static_cast<int>(c.sites.size());
  std::vector<std::vector<int>> members(c.sites.size());
  for (int cell = 0; cell < grid.size(); ++cell) members[c.owner[cell]].push_back(cell);
  for (int i = 0; i < count; ++i) c.sites[i] = Centroid(grid, c.sites[i], members[i]);
  // Only clusters whose sites are near each other share a border.
  const double spacing = std::sqrt(static_cast<double>(grid.size()) / count);
  // Three spacings, squared: 14400 cells in 144 clusters give a spacing of 10 and a limit of 900.
  const double reach2 = 9.0 * spacing * spacing;
  for (int pass = 0; pass < maxPasses; ++pass) {
    bool moved = false;
    for (int a = 0; a < count; ++a) {
      for (int b = a + 1; b < count; ++b) {
        // A site at 119.7 rounds to 120, which the remainder brings back to 0 on a side of 120.
        const int probe = static_cast<int>(std::lround(c.sites[b].y)) % grid.height * grid.width +
                          static_cast<int>(std::lround(c.sites[b].x)) % grid.width;
        if (Distance2(grid, probe, c.sites[a]) > reach2) continue;
        // The call stands first so that an earlier move cannot short-circuit it away.
        moved = SwapPair(grid, c, a, b, members) || moved;
      }
    }
    for (int i = 0; i < count; ++i) c.sites[i] = Centroid(grid, c.sites[i], members[i]);
    if (!moved) break;
  }
}

}  // namespace screengen
