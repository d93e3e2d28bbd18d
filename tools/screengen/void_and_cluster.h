#pragma once
// Void-and-cluster ranking (Ulichney): orders the cells of a toroidal grid so
// that the first k cells of the order form a blue-noise pattern for every k.
#include <cstdint>
#include <vector>

namespace screengen {

struct Grid {
  int width = 0;
  int height = 0;
  int size() const { return width * height; }
};

// A rank 0 .. size - 1 for every cell (index y * width + x). sigma is the
// Gaussian filter's spread in cells, seed fixes the random start pattern so
// the output is reproducible.
std::vector<int> VoidAndClusterRanks(Grid grid, double sigma, std::uint32_t seed);

// Only the start pattern: count cells spread by swapping the tightest cluster
// into the largest void until nothing moves. Returns the cell indices in the
// order a full ranking would give them (the first the most isolated).
std::vector<int> BlueNoisePoints(Grid grid, int count, double sigma, std::uint32_t seed);

}  // namespace screengen
