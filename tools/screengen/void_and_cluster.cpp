#include "void_and_cluster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace screengen {
namespace {

// Energy of every cell: the sum of a toroidal Gaussian over the set cells.
class EnergyField {
 public:
  EnergyField(Grid grid, double sigma) : grid_(grid), kernel_(grid.size()), energy_(grid.size()) {
    for (int dy = 0; dy < grid.height; ++dy) {
      for (int dx = 0; dx < grid.width; ++dx) {
        const int wx = std::min(dx, grid.width - dx);
        const int wy = std::min(dy, grid.height - dy);
        kernel_[dy * grid.width + dx] = std::exp(-(wx * wx + wy * wy) / (2.0 * sigma * sigma));
      }
    }
  }

  void Add(int cell, double sign) {
    const int cx = cell % grid_.width;
    const int cy = cell / grid_.width;
    for (int y = 0; y < grid_.height; ++y) {
      const int dy = (y - cy + grid_.height) % grid_.height;
      const double *k = &kernel_[dy * grid_.width];
      double *e = &energy_[y * grid_.width];
      // Cells left of the centre wrap around to the kernel's far end.
      for (int x = 0; x < cx; ++x) e[x] += sign * k[x - cx + grid_.width];
      for (int x = cx; x < grid_.width; ++x) e[x] += sign * k[x - cx];
    }
  }

  // The set cell with the highest energy (tightest cluster) or the empty
  // cell with the lowest (largest void); the first in scan order on a tie.
  int Tightest(const std::vector<char> &set) const { return Extreme(set, true); }
  int LargestVoid(const std::vector<char> &set) const { return Extreme(set, false); }

 private:
  int Extreme(const std::vector<char> &set, bool ofSet) const {
    int best = -1;
    double bestEnergy =
        ofSet ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (int i = 0; i < grid_.size(); ++i) {
      if ((set[i] != 0) != ofSet) continue;
      if (ofSet ? energy_[i] > bestEnergy : energy_[i] < bestEnergy) {
        best = i;
        bestEnergy = energy_[i];
      }
    }
    return best;
  }

  Grid grid_;
  std::vector<double> kernel_;
  std::vector<double> energy_;
};

struct Pattern {
  std::vector<char> set;
  EnergyField field;
};

Pattern StartPattern(Grid grid, int count, double sigma, std::uint32_t seed) {
  if (count < 1 || count >= grid.size()) throw std::invalid_argument("bad start count");
  Pattern p{std::vector<char>(grid.size(), 0), EnergyField(grid, sigma)};
  std::mt19937 rng(seed);
  for (int placed = 0; placed < count;) {
    const int cell = static_cast<int>(rng() % static_cast<std::uint32_t>(grid.size()));
    if (p.set[cell]) continue;
    p.set[cell] = 1;
    p.field.Add(cell, 1.0);
    ++placed;
  }
  // Move the tightest cluster into the largest void until that void is
  // where the cluster came from.
  for (;;) {
    const int cluster = p.field.Tightest(p.set);
    p.set[cluster] = 0;
    p.field.Add(cluster, -1.0);
    const int hole = p.field.LargestVoid(p.set);
    p.set[hole] = 1;
    p.field.Add(hole, 1.0);
    if (hole == cluster) break;
  }
  return p;
}

// Ranks the start pattern's cells by removing tightest clusters: the last
// one left is the most isolated and gets rank 0.
std::vector<int> RankStartCells(Pattern p, int count) {
  std::vector<int> order(count);
  for (int ones = count; ones > 0; --ones) {
    const int cluster = p.field.Tightest(p.set);
    p.set[cluster] = 0;
    p.field.Add(cluster, -1.0);
    order[ones - 1] = cluster;
  }
  return order;
}

}  // namespace

std::vector<int> BlueNoisePoints(Grid grid, int count, double sigma, std::uint32_t seed) {
  return RankStartCells(StartPattern(grid, count, sigma, seed), count);
}

std::vector<int> VoidAndClusterRanks(Grid grid, double sigma, std::uint32_t seed) {
  const int start = std::max(1, grid.size() / 10);
  Pattern p = StartPattern(grid, start, sigma, seed);
  std::vector<int> rank(grid.size(), -1);
  const auto first = RankStartCells(Pattern{p.set, p.field}, start);
  for (int i = 0; i < start; ++i) rank[first[i]] = i;
  // Filling the largest void is the same as clearing the tightest cluster of
  // empty cells, since the two energies add up to a constant; one loop does
  // both halves.
  for (int ones = start; ones < grid.size(); ++ones) {
    const int hole = p.field.LargestVoid(p.set);
    p.set[hole] = 1;
    p.field.Add(hole, 1.0);
    rank[hole] = ones;
  }
  return rank;
}

}  // namespace screengen
