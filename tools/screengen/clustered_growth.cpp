#include "clustered_growth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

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

}  // namespace

std::vector<int> ClusterGrowthRounds(Grid grid, const std::vector<int> &centres) {
  const int count = static_cast<int>(centres.size());
  if (count < 1 || grid.size() % count != 0) throw std::invalid_argument("bad centre count");
  const int rounds = grid.size() / count;
  const auto offsets = OffsetsByDistance(grid);
  std::vector<int> round(grid.size(), -1);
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
        if (next[i] >= offsets.size()) throw std::logic_error("cluster found no free cell");
        const Offset &o = offsets[next[i]++];
        const int x = ((cx + o.dx) % grid.width + grid.width) % grid.width;
        const int y = ((cy + o.dy) % grid.height + grid.height) % grid.height;
        const int cell = y * grid.width + x;
        if (round[cell] < 0) {
          round[cell] = r;
          break;
        }
      }
    }
  }
  return round;
}

}  // namespace screengen
