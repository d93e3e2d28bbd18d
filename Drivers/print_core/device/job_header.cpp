/*
 * Builds the command bytes that describe a job: fixed sequences, one that depends on useWax, and
 * two 16-bit fields derived from the image's width and length.
 */
#include <cstdint>
#include <string>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

std::string EncodeJobHeader(bool useWax, std::int32_t imageWidth, std::int32_t imageLength) {
  std::string h;
  h.reserve(80);
  // The sv suffix keeps embedded zero bytes, where a plain C string would end at the first.
  h += "\x1B\x65"sv;
  h += "\x1B\x25\x80\x41"sv;
  h += "\x1B\x1A\x00\x00\x41"sv;
  h += "\x1B\x2A\x74\x03\x52"sv;
  h += useWax ? "\x1B\x26\x6C\x1A\x00\x4D"sv : "\x1B\x26\x6C\x19\x00\x4D"sv;
  h += "\x1B\x26\x6C\x00\x00\x41"sv;
  h += "\x1B\x26\x6C"sv;
  // Widened before the addition so it cannot overflow 32 bits; width 1000 is sent as 1009, bytes
  // F1 03.
  AppendParam16(h, std::int64_t{imageWidth} + 9);
  h += '\x4F';
  h += "\x1B\x26\x6C"sv;
  AppendParam16(h, std::int64_t{imageLength} + 9);
  h += '\x50';
  h += "\x1B\x2A\x72\x08\x55"sv;
  h += "\x1B\x26\x6C\x09\x00\x43\x0D\x0E\x0F\x0C\x15\x16\x08\x0B\x0A"sv;
  h += "\x1B\x26\x6C\x0A\x00\x42"sv;
  h += "\x1B\x1A\x01\x00\x50"sv;
  return h;
}

}  // namespace kv::device
