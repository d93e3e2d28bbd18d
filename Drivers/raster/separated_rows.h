#pragma once
// Where the row separation writes: one device-value row per ink channel, held
// by the job (SepRows). A view, so the job keeps ownership of its buffers.
#include <array>
#include <cstdint>

namespace kv::raster {

struct SeparatedRows {
  // At least `width` bytes each. A null row among the first `channels` is
  // a channel the caller does not need: it is not converted.
  std::array<std::uint8_t *, 8> rows{};
  int width = 0;     // SepWidth
  int channels = 0;  // SepChannels
};

}  // namespace kv::raster
