#pragma once
// The three built-in screens as threshold matrices with their names.
#include <cstdint>
#include <string>

#include "Drivers/print_core/halftone/halftone_state.h"

namespace screengen {

struct Screen {
  std::string resource;  // resource name, e.g. "FINEDITHER"
  std::string name;      // the image's name field
  std::int32_t width = 0;
  std::int32_t height = 0;
  kv::ThresholdMatrix matrix{};
};

// 128 x 128 dispersed dot: void-and-cluster ranks; the 128 first cells get
// 255, then every 64 cells one value less down to 1.
Screen DispersedDotScreen();
// 120 x 120 clustered stochastic: 144 blue-noise clusters of 100 cells; the
// cells of growth round k get trunc((99 - k) * 255 / 100).
Screen ClusteredStochasticScreen();
// The 8 x 8 clustered dot.
Screen ClusteredDotScreen();

}  // namespace screengen
