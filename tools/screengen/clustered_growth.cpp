/*
 * Builds clusters of equal size and ranks the cells inside each one. GrowClusters hands out one
 * cell per cluster and round until the torus is full. RoundsByDistance needs only the owners and
 * sites, so the clusters may be relaxed in between. Neither step uses chance, so the same input
 * gives the same result.
 */
#include "clustered_growth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace screengen {
namespace {

struct Offset {
  int dx;
  int dy;
  int distance2;
  double angle;
};

// Every offset of the torus, nearest first; equal distances by angle so a
// cluster grows round rather than along one axis first.
std::vector<Offset> OffsetsByDistance(Grid grid) {
  std::vector<Offset> offsets;
  offsets.reserve(grid.size());
  // Covers each remainder once for even and odd sides: 120 gives -60 to 59, and 5 gives -2 to 2.
  for (int dy = -grid.height / 2; dy < grid.height - grid.height / 2; ++dy) {
    for (int dx = -grid.width / 2; dx < grid.width - grid.width / 2; ++dx) {
      offsets.push_back({dx, dy, dx * dx + dy * dy, std::atan2(dy, dx)});
    }
  }
  std::stable_sort(offsets.begin(), offsets.end(), [](const Offset &a, const Offset &b) {
    if (a.distance2 != b.distance2) return a.distance2 < b.distance2;
    return a.angle < b.angle;
  });
  return offsets;
}

double Angle(Grid grid, int cell, Site s) {
  double dx = cell % grid.width - s.x;
  double dy = cell / grid.width - s.y;
  // Takes the shorter way round the torus: on a width of 120, dx = 100 becomes -20.
  dx -= grid.width * std::round(dx / grid.width);
  dy -= grid.height * std::round(dy / grid.height);
  return std::atan2(dy, dx);
}

}  // namespace

Clusters GrowClusters(Grid grid, const std::vector<int> &centres) {
  const int count = static_cast<int>(centres.size());
  // The count is tested first, so the remainder never divides by zero.
  if (count < 1 || grid.size() % count != 0) throw std::invalid_argument("bad centre count");
  // 14400 cells and 144 centres give 100 rounds.
  const int rounds = grid.size() / count;
  const auto offsets = OffsetsByDistance(grid);
  Clusters c;
  c.owner.assign(grid.size(), -1);
  for (int centre : centres) {
    c.sites.push_back(
        {static_cast<double>(centre % grid.width), static_cast<double>(centre / grid.width)});
  }
  // Each cluster walks the offset list from where it stopped last time: a
  // cell it passed is taken and stays taken.
  std::vector<std::size_t> next(centres.size(), 0);
  for (int r = 0; r < rounds; ++r) {
    // Alternate the order so no cluster always chooses first.
    for (int j = 0; j < count; ++j) {
      const int i = (r % 2 == 0) ? j : count - 1 - j;
      const int cx = centres[i] % grid.width;
      const int cy = centres[i] / grid.width;
      for (;;) {
        // The cells a cluster has passed are taken for good, so a free cell still lies ahead in
        // its list as long as one exists. The rounds hand out exactly grid.size() cells, so the
        // list lasts.
        if (next[i] >= offsets.size()) throw std::logic_error("cluster found no free cell");
        const Offset &o = offsets[next[i]++];
        // % keeps the sign in C++, so a side is added: cx = 3 and dx = -60 give -57, then 63 on a
        // width of 120.
        const int x = ((cx + o.dx) % grid.width + grid.width) % grid.width;
        const int y = ((cy + o.dy) % grid.height + grid.height) % grid.height;
        const int cell = y * grid.width + x;
        if (c.owner[cell] < 0) {
          c.owner[cell] = i;
          break;
        }
      }
    }
  }
  return c;
}

std::vector<int> RoundsByDistance(Grid grid, const Clusters &clusters) {
  std::vector<std::vector<int>> members(clusters.sites.size());
  // Needs an owner for each cell; a leftover -1 would index outside members.
  for (int cell = 0; cell < grid.size(); ++cell) members[clusters.owner[cell]].push_back(cell);
  std::vector<int> round(grid.size(), -1);
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Site s = clusters.sites[i];
    auto key = [&](int cell) {
      // The cell index comes last so that no two cells compare equal.
      return std::make_tuple(Distance2(grid, cell, s), Angle(grid, cell, s), cell);
    };
    std::sort(members[i].begin(), members[i].end(), [&](int a, int b) { return key(a) < key(b); });
    for (std::size_t k = 0; k < members[i].size(); ++k) {
      round[members[i][k]] = static_cast<int>(k);
    }
  }
  return round;
}

}  // namespace screengen
