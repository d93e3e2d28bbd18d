#include "Drivers/print_core/halftone/fast_mod.h"

#include <gtest/gtest.h>

namespace {

TEST(SmallModulus, ExactForEveryCoordinateAndMatrixSide) {
  for (std::uint32_t d = 1; d <= 256; ++d) {
    const kv::SmallModulus m(d);
    for (std::uint32_t u = 0; u < 65536; ++u) {
      if (m.Of(u) != u % d) FAIL() << u << " mod " << d << " gave " << m.Of(u);
    }
  }
}

}  // namespace
