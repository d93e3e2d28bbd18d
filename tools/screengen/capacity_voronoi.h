#pragma once
// Capacity-constrained Voronoi relaxation (after Balzer, Schloemer and
// Deussen): cells stay split into clusters of equal size while swaps between
// neighbouring clusters and moves of the sites to their clusters' centroids
// make every cluster compact and the sites evenly spread.
#include <vector>

#include "void_and_cluster.h"

namespace screengen {

struct Site {
  double x = 0;
  double y = 0;
};

struct Clusters {
  std::vector<Site> sites;
  std::vector<int> owner;  // cluster of every cell (index y * width + x)
};

// Relaxes a start assignment in place; cluster sizes never change. Stops
// when a pass swaps nothing or after maxPasses.
void RelaxClusters(Grid grid, Clusters &clusters, int maxPasses);

// Toroidal squared distance from a cell to a site.
double Distance2(Grid grid, int cell, Site site);

}  // namespace screengen
