#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Drivers/print_core/device/device_language.h"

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

// The same for a whole group at once: with dot k in byte k of a word, one
// multiplication moves the bit(s) of every dot to their place in the top
// byte; no two partial products overlap, so nothing carries. The word is put
// read in little-endian order whatever the machine's byte order.
inline std::uint64_t Load8(const std::uint8_t *p) {
  std::uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, sizeof v);
  } else {
    for (int k = 0; k < 8; ++k) v |= std::uint64_t{p[k]} << (8 * k);
  }
  return v;
}

inline std::uint8_t PackEightDots(const std::uint8_t *dots) {
  return static_cast<std::uint8_t>(
      ((Load8(dots) & 0x0101010101010101ULL) * 0x8040201008040201ULL) >> 56);
}

inline std::uint64_t Load4(const std::uint8_t *p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
  } else {
    return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8 | std::uint64_t{p[2]} << 16 |
           std::uint64_t{p[3]} << 24;
  }
}

inline std::uint8_t PackFourDots(const std::uint8_t *dots) {
  constexpr std::uint64_t kMul = (1ULL << 30) | (1ULL << 20) | (1ULL << 10) | 1ULL;
  return static_cast<std::uint8_t>(((Load4(dots) & 0x03030303ULL) * kMul) >> 24);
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
    for (std::size_t j = 0; j < full; ++j) levels[j] = PackEightDots(levels + 8 * j);
    if (rest != 0) levels[full] = PackOneBit(levels + 8 * full, rest);
  } else {
    for (std::size_t j = 0; j < full; ++j) levels[j] = PackFourDots(levels + 4 * j);
    if (rest != 0) levels[full] = PackTwoBits(levels + 4 * full, rest);
  }
  return bytes;
}

}  // namespace kv::device
