#pragma once
// The key of the job separation-table cache: a multiplicative hash over
// everything that changes node values.
#include <cstddef>
#include <cstdint>

namespace kv::raster {

// h := h × 131 + byte, modulo 2^32, starting from seed.
std::uint32_t TableHash(const void *bytes, std::size_t count, std::uint32_t seed);

}  // namespace kv::raster
