#include "screens.h"

#include "clustered_growth.h"
#include "void_and_cluster.h"

namespace screengen {
namespace {

// Spread of the filter for the dense dispersed pattern (Ulichney's choice).
constexpr double kDispersedSigma = 1.5;
// Cluster centres lie about ten cells apart; the filter has to reach the
// neighbours to spread them.
constexpr double kCentreSigma = 3.5;
constexpr int kClusterCount = 144;
constexpr int kRelaxPasses = 200;
constexpr std::uint32_t kDispersedSeed = 0x4B563430;  // fixed: the output is committed
constexpr std::uint32_t kCentreSeed = 0x4B563431;

void Put(Screen &s, int u, int v, int value) {
  s.matrix[static_cast<std::size_t>(u) * kv::kMatrixSide + static_cast<std::size_t>(v)] =
      static_cast<std::uint8_t>(value);
}

}  // namespace

Screen DispersedDotScreen() {
  Screen s{"FINEDITHER", "Custom Screen", 128, 128, {}};
  const Grid grid{128, 128};
  const auto rank = VoidAndClusterRanks(grid, kDispersedSigma, kDispersedSeed);
  // The first cells of the order take ink first, at the lightest tones, so
  // they get the highest thresholds.
  for (int cell = 0; cell < grid.size(); ++cell) {
    const int r = rank[cell];
    const int value = r < 128 ? 255 : 254 - (r - 128) / 64;
    Put(s, cell / grid.width, cell % grid.width, value);
  }
  return s;
}

Screen ClusteredStochasticScreen() {
  Screen s{"FINEDITHER1", "Clustered Stoch. Dot", 120, 120, {}};
  const Grid grid{120, 120};
  const auto centres = BlueNoisePoints(grid, kClusterCount, kCentreSigma, kCentreSeed);
  Clusters clusters = GrowClusters(grid, centres);
  RelaxClusters(grid, clusters, kRelaxPasses);
  const auto round = RoundsByDistance(grid, clusters);
  const int rounds = grid.size() / kClusterCount;
  for (int cell = 0; cell < grid.size(); ++cell) {
    Put(s, cell / grid.width, cell % grid.width, (rounds - 1 - round[cell]) * 255 / rounds);
  }
  return s;
}

Screen ClusteredDotScreen() {
  Screen s{"FINEDITHER2", "Clustered Dot", 8, 8, {}};
  constexpr int kDot[8][8] = {
      {252, 236, 204, 172, 156, 188, 220, 240}, {216, 136, 112, 80, 84, 116, 140, 224},
      {200, 108, 52, 24, 28, 56, 120, 192},     {168, 76, 20, 0, 4, 32, 88, 144},
      {152, 72, 16, 12, 8, 36, 92, 160},        {184, 104, 48, 44, 40, 60, 124, 176},
      {232, 132, 100, 68, 64, 96, 128, 208},    {248, 212, 180, 164, 148, 196, 228, 244},
  };
  for (int u = 0; u < 8; ++u) {
    for (int v = 0; v < 8; ++v) Put(s, u, v, kDot[u][v]);
  }
  return s;
}

}  // namespace screengen
