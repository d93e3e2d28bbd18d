#include <cstddef>
#include <cstdint>

#include "Drivers/core/device/device_language.h"

namespace kv::device {

std::int32_t TrimmedLastDot(const std::uint8_t *levels, std::int32_t width) {
  std::int32_t e = width - 1;
  while (e > 8 && levels[e] == 0) --e;
  return e;
}

namespace {

// Packs dots 8j..8j+7 (one bit each); `count` of them are kept.
inline std::uint8_t PackOneBit(const std::uint8_t *dots, int count) {
  unsigned byte = 0;
  for (int k = 0; k < count; ++k) byte |= (dots[k] & 1u) << (7 - k);
  return static_cast<std::uint8_t>(byte);
}

// Packs dots 4j..4j+3 (two bits each); `count` of them are kept.
inline std::uint8_t PackTwoBits(const std::uint8_t *dots, int count) {
  unsigned byte = 0;
  for (int k = 0; k < count; ++k) byte |= (dots[k] & 3u) << (6 - 2 * k);
  return static_cast<std::uint8_t>(byte);
}

}  // namespace

// Packing in place is safe: byte j is written after dots 8j.. (or 4j..) have
// been read, and j never exceeds the index of a dot still to be read.
std::size_t PackRow(std::uint8_t *levels, std::int32_t width, std::int32_t bitsPerDot) {
  const std::int32_t e = TrimmedLastDot(levels, width);
  const int perByte = bitsPerDot == 2 ? 4 : 8;
  const std::size_t bytes = static_cast<std::size_t>(e / perByte) + 1;
  const std::size_t full = static_cast<std::size_t>(e + 1) / static_cast<std::size_t>(perByte);
  const int rest = (e + 1) % perByte;
  if (perByte == 8) {
    for (std::size_t j = 0; j < full; ++j) levels[j] = PackOneBit(levels + 8 * j, 8);
    if (rest != 0) levels[full] = PackOneBit(levels + 8 * full, rest);
  } else {
    for (std::size_t j = 0; j < full; ++j) levels[j] = PackTwoBits(levels + 4 * j, 4);
    if (rest != 0) levels[full] = PackTwoBits(levels + 4 * full, rest);
  }
  return bytes;
}

}  // namespace kv::device
