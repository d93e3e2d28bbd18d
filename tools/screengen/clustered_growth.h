#pragma once
// Clustered stochastic ordering. Clusters start as one cell at each
// blue-noise centre and grow by one cell per round into the nearest free
// cell, so all end with the same number of cells; after the relaxation the
// cells of each cluster are ranked by their distance to its site. Every
// round then adds exactly one cell to every cluster: light tones print as
// small round clusters at stochastic places, dark tones leave holes where
// clusters meet.
#include <vector>

#include "capacity_voronoi.h"
#include "void_and_cluster.h"

namespace screengen {

// Equal clusters grown from the centres. centres.size() must divide the
// grid size.
Clusters GrowClusters(Grid grid, const std::vector<int> &centres);

// For every cell, its rank (0 .. cluster size - 1) by distance to the site
// of its cluster, the nearest first.
std::vector<int> RoundsByDistance(Grid grid, const Clusters &clusters);

}  // namespace screengen
