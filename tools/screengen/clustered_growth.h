#pragma once
// Clustered stochastic ordering: blue-noise cluster centres, each cluster
// growing by one cell per round into the nearest free cell, so every round
// adds exactly one cell to every cluster. Light tones print as small round
// clusters at stochastic places; dark tones leave holes between clusters.
#include <vector>

#include "void_and_cluster.h"

namespace screengen {

// For every cell, the round (0 .. size / centres - 1) in which it joins its
// cluster. centres.size() must divide the grid size.
std::vector<int> ClusterGrowthRounds(Grid grid, const std::vector<int> &centres);

}  // namespace screengen
