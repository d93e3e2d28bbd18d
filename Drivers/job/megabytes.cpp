/*
 * Writes a byte count as megabytes, so 1,572,864 gives "1.50 Mb", and a failed conversion gives "?
 * Mb".
 */
#include "Drivers/job/megabytes.h"

#include <charconv>

namespace kv {

std::string FormatMegabytes(std::uint64_t bytes) {
  char text[64];
  const double mb = static_cast<double>(bytes) / 1048576.0;
  auto [end, ec] = std::to_chars(text, text + sizeof text, mb, std::chars_format::fixed, 2);
  if (ec != std::errc()) return "? Mb";
  return std::string(text, end) + " Mb";
}

}  // namespace kv
