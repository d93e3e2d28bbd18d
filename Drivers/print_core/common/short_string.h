#pragma once
// Length-prefixed 8-bit strings as the records store them: byte 0 is the
// length, the text follows, bytes after the text keep whatever they held.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kv {

// Reads a short string of capacity N (a field of N + 1 bytes). A length byte
// above the capacity is clamped so a damaged record never reads past it.
template <std::size_t Bytes>
std::string GetShortString(const std::uint8_t (&field)[Bytes]) {
  static_assert(Bytes >= 1);
  std::size_t len = std::min<std::size_t>(field[0], Bytes - 1);
  return std::string(reinterpret_cast<const char *>(field + 1), len);
}

// Writes text, truncated to the capacity; bytes after the text are left alone.
template <std::size_t Bytes>
void SetShortString(std::uint8_t (&field)[Bytes], std::string_view text) {
  static_assert(Bytes >= 1 && Bytes <= 256);
  std::size_t len = std::min<std::size_t>(text.size(), Bytes - 1);
  field[0] = static_cast<std::uint8_t>(len);
  if (len > 0) std::memcpy(field + 1, text.data(), len);
}

// A short string reached only through a pointer (the C interface): capacity
// 255 unless the caller knows better.
inline std::string ShortStringAt(const std::uint8_t *p) {
  if (p == nullptr) return {};
  return std::string(reinterpret_cast<const char *>(p + 1), p[0]);
}

inline void WriteShortStringAt(std::uint8_t *p, std::string_view text, std::size_t capacity = 255) {
  if (p == nullptr) return;
  std::size_t len = std::min(text.size(), std::min<std::size_t>(capacity, 255));
  p[0] = static_cast<std::uint8_t>(len);
  if (len > 0) std::memcpy(p + 1, text.data(), len);
}

}  // namespace kv
