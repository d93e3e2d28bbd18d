/*
 * Hashes buffers in pieces: passing one result as the next seed equals hashing the bytes joined
 * together.
 */
#include "Drivers/raster/table_hash.h"

namespace kv::raster {

std::uint32_t TableHash(const void *bytes, std::size_t count, std::uint32_t seed) {
  const auto *p = static_cast<const unsigned char *>(bytes);
  std::uint32_t h = seed;
  for (std::size_t i = 0; i < count; ++i) h = h * 131u + p[i];
  return h;
}

}  // namespace kv::raster
