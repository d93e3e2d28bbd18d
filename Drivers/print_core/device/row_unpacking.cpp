/*
 * Spreads packed dots back to one byte each, taking the first dot from the highest bits as PackRow
 * puts it there.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

void UnpackRow(std::span<const std::uint8_t> packed, std::int32_t bitsPerDot, std::size_t dots,
               std::uint8_t *levels) {
  const std::size_t perByte = bitsPerDot == 2 ? 4 : 8;
  const unsigned bits = bitsPerDot == 2 ? 2 : 1;
  const unsigned mask = (1u << bits) - 1;
  for (std::size_t x = 0; x < dots; ++x) {
    const std::size_t j = x / perByte;
    // PackRow leaves out trailing zero dots, so dots beyond the packed bytes are 0.
    if (j >= packed.size()) {
      levels[x] = 0;
      continue;
    }
    // With two bits, x = 5 is dot 1 of byte 1, and the shift is 8 - 2 * 2 = 4.
    const unsigned shift = 8 - bits * static_cast<unsigned>(x % perByte + 1);
    levels[x] = static_cast<std::uint8_t>((packed[j] >> shift) & mask);
  }
}

}  // namespace kv::device
