/*
 * Turns a ribbon code into its device byte and builds the command sequence that selects a ribbon,
 * with that byte as its one variable part.
 */
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

namespace {
// Ribbon byte per code 1..15.
constexpr std::array<std::uint8_t, 15> kRibbonBytes = {
    0x00, 0x01, 0x02, 0x03, 0x1C, 0x1D, 0x1F, 0x1E, 0x20, 0x21, 0x22, 0x11, 0x14, 0x0E, 0x23};
}  // namespace

std::optional<std::uint8_t> RibbonByte(std::int32_t code) {
  // Rejecting codes below 1 keeps the index from wrapping; code 5 reads index 4, which is 0x1C.
  if (code < 1 || code > static_cast<std::int32_t>(kRibbonBytes.size())) return std::nullopt;
  return kRibbonBytes[static_cast<std::size_t>(code - 1)];
}

std::string EncodeRibbonSelect(std::uint8_t ribbonByte) {
  std::string s;
  s.reserve(32);
  // The sv suffix keeps the zero bytes, where a plain C string would end.
  s += "\x1B\x1A\x01\x00\x55"sv;
  s += "\x1B\x1A\x06\x00\x49"sv;
  s += "\x1B\x2A\x72\x01\x41"sv;
  s += "\x1B\x1A"sv;
  s += static_cast<char>(ribbonByte);
  s += "\x00\x72"sv;
  s += "\x1B\x2A\x62\x02\x00\x4D"sv;
  s += "\x1B\x2A\x62\x01\x00\x59"sv;
  return s;
}

}  // namespace kv::device
