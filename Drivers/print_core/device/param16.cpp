/*
 * Appends the low 16 bits of a value, low byte first: 1009 becomes F1 03. Higher bits are dropped.
 */
#include <cstdint>
#include <string>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

void AppendParam16(std::string &out, std::int64_t v) {
  auto u = static_cast<std::uint64_t>(v);
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>((u >> 8) & 0xFF));
}

}  // namespace kv::device
