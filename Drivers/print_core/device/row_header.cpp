/*
 * Builds the command that goes before a row's bytes and carries their count, low byte first: 300
 * (0x012C) gives 2C 01.
 */
#include <array>
#include <cstddef>
#include <cstdint>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

// The count field has 16 bits, so n must not exceed 65535.
std::array<std::uint8_t, kRowHeaderSize> EncodeRowHeader(std::size_t n) {
  return {0x1B,
          0x2A,
          0x62,
          static_cast<std::uint8_t>(n & 0xFF),
          static_cast<std::uint8_t>((n >> 8) & 0xFF),
          0x54,
          0x00,
          0x00};
}

}  // namespace kv::device
