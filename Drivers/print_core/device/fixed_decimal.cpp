#include <charconv>
#include <string>
#include <system_error>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

// std::to_chars never consults the locale and rounds exactly like printf in
// the C locale (correctly rounded from the binary value, ties to even).
std::string FormatOneDecimal(double v) {
  char buf[400];  // enough for the widest double in fixed notation
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  if (ec != std::errc{}) return "0.0";
  return std::string(buf, end);
}

}  // namespace kv::device
