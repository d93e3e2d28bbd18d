/*
 * Allocates and releases the node tables, one per ink channel.
 */
#include "Drivers/raster/separation_tables.h"

#include <stdexcept>

namespace kv::raster {

void SeparationTables::Allocate(int channelCount) {
  // Checked before Free, so a refused count leaves the current tables intact.
  if (channelCount < 1 || channelCount > kMaxChannels)
    throw std::invalid_argument("separation tables need 1 to 8 channels");
  Free();
  for (int c = 0; c < channelCount; ++c)
    tables_[static_cast<std::size_t>(c)] = std::make_unique<std::uint8_t[]>(kNodeCount);
  // Set last: if an allocation throws, Exists() stays false.
  channels_ = channelCount;
}

void SeparationTables::Free() {
  for (auto &t : tables_) t.reset();
  channels_ = 0;
}

}  // namespace kv::raster
