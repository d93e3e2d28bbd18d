#pragma once
// Fills every node of the job separation table. The 274,625 nodes are
// independent of each other, so the work is split by slabs of the first axis
// over worker threads; each node is computed by exactly the same code whatever
// the thread count, so the result is byte-identical to a serial build.
#include <functional>

#include "Drivers/raster/separation_tables.h"

namespace kv::raster {

enum class NodeSource {
  LabColour,     // node (i, j, k) = L i × 100 div 64, a 4j − 128, b 4k − 128
  RgbColour,     // node (i, j, k) = R min(4i, 255), G min(4j, 255), B min(4k, 255)
  RgbNoProfile,  // the same colours through the simple separation
};

// Called from the building thread with 0..64 as slabs complete (in order).
using BuildProgress = std::function<void(int slabsDone)>;

// threads <= 0 means one per core. The tables must be allocated.
void FillSeparationTables(SeparationTables &tables, NodeSource source, int threads = 0,
                          const BuildProgress &progress = {});

// The white fix-up: the nodes of white (and, for RGB, the colours just below
// it) never print ink. Also applied after a load from the cache.
void FixWhiteNodes(SeparationTables &tables, bool isLab);

}  // namespace kv::raster
