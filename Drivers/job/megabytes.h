#pragma once
// Byte counts as the spooling and status windows show them.
#include <cstdint>
#include <string>

namespace kv {

// bytes / 1,048,576 with two decimals and " Mb" ("1.00 Mb"), never in the
// user's locale.
std::string FormatMegabytes(std::uint64_t bytes);

}  // namespace kv
