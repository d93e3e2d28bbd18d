#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/device/engine_error.h"

namespace kv::device {

// The run choices are part of the stream's contract: the same row must give
// the same bytes on every build, so the decisions below are not "optimised".
// A repeat run needs three equal bytes, and the look-ahead never reaches the
// last byte, so equal bytes that end the row stay literal.
std::size_t PackBitsEncode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) {
  const std::size_t count = in.size();
  if (count == 0) return 0;
  std::size_t o = 0;
  auto literal = [&](std::size_t start, std::size_t len) {
    if (out.size() - o < len + 1) throw EngineError("compressed row does not fit its buffer");
    out[o++] = static_cast<std::uint8_t>(len - 1);
    std::memcpy(out.data() + o, in.data() + start, len);
    o += len;
  };
  auto repeat = [&](std::uint8_t b, std::size_t len) {
    if (out.size() - o < 2) throw EngineError("compressed row does not fit its buffer");
    out[o++] = static_cast<std::uint8_t>(257 - len);
    out[o++] = b;
  };

  const std::size_t m = count - 1;  // last position
  bool inRepeat = false;
  std::size_t start = 0;
  std::size_t len = 1;
  for (std::size_t i = 1; i <= m; ++i) {
    const std::uint8_t b = in[i];
    const std::uint8_t p = in[i - 1];
    if (!inRepeat) {
      if (b == p && i + 1 < m && in[i + 1] == p) {
        if (len > 1) literal(start, len - 1);
        inRepeat = true;
        start = i - 1;
        len = 2;
      } else if (len == 128) {
        literal(start, len);
        start = i;
        len = 1;
      } else {
        ++len;
      }
    } else if (b == p && len < 128) {
      ++len;
    } else {
      repeat(p, len);
      inRepeat = false;
      start = i;
      len = 1;
    }
  }
  if (inRepeat) {
    repeat(in[start], len);
  } else {
    literal(start, len);
  }
  return o;
}

}  // namespace kv::device
