/*
 * Sizes and releases the row buffers; Allocate frees first, so channels beyond the new count keep
 * no old rows.
 */
#include "Drivers/core/raster/separated_rows.h"

#include <cstddef>
#include <stdexcept>

namespace kv::raster {

void SeparatedRows::Allocate(int channelCount, int sourceWidth) {
  // Checked before Free, so a refused size leaves the existing rows as they were.
  if (channelCount < 0 || channelCount > 8 || sourceWidth < 0)
    throw std::invalid_argument("bad separated-row size");
  Free();
  for (int c = 0; c < channelCount; ++c)
    rows[static_cast<std::size_t>(c)].assign(static_cast<std::size_t>(sourceWidth) + 8, 255);
  width = sourceWidth;
  channels = channelCount;
}

void SeparatedRows::Free() {
  for (auto &r : rows) {
    r.clear();
    r.shrink_to_fit();
  }
  width = 0;
  channels = 0;
}

}  // namespace kv::raster
