/*
 * Expands PackBits data run by run and stops at the first run that is cut short, exceeds maxOut or
 * starts with 128. On failure out keeps the runs before it and errorAt is the offset of its
 * control byte; on success errorAt is left untouched.
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

bool PackBitsDecode(std::span<const std::uint8_t> in, std::size_t maxOut, std::string &out,
                    std::size_t &errorAt) {
  out.clear();
  std::size_t i = 0;
  while (i < in.size()) {
    const std::uint8_t c = in[i];
    if (c < 128) {
      const std::size_t len = std::size_t{c} + 1;
      // The loop condition keeps i below in.size(), so the subtraction cannot wrap.
      if (in.size() - i - 1 < len || out.size() + len > maxOut) {
        errorAt = i;
        return false;
      }
      out.append(reinterpret_cast<const char *>(in.data() + i + 1), len);
      i += 1 + len;
    } else if (c > 128) {
      // Control 254 repeats the next byte 3 times, 129 repeats it 128 times.
      const std::size_t len = 257 - std::size_t{c};
      if (i + 1 >= in.size() || out.size() + len > maxOut) {
        errorAt = i;
        return false;
      }
      out.append(len, static_cast<char>(in[i + 1]));
      i += 2;
    } else {
      errorAt = i;  // the encoder never writes 128
      return false;
    }
  }
  return true;
}

}  // namespace kv::device
