#include "Drivers/platform/spooler/system_error.h"

#include <string.h>

#include <cerrno>
#include <string_view>

namespace kv::platform {

namespace {

// strerror_r comes in two shapes (XSI returns int, GNU returns char *); these
// overloads take whichever the C library declares.
[[maybe_unused]] const char *Pick(int result, const char *buffer) {
  return result == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char *Pick(const char *result, const char *) {
  return result;
}

}  // namespace

std::string SystemErrorText(int code) {
  char buffer[2024];
  buffer[0] = '\0';
  const char *text = Pick(::strerror_r(code, buffer, sizeof buffer), buffer);
  // glibc answers unknown numbers with "Unknown error N": that is no text,
  // and the lookup's own failure is EINVAL, the number the message names.
  if (text == nullptr || *text == '\0' || std::string_view(text).starts_with("Unknown error"))
    return "Error in FormatMessage: " + std::to_string(EINVAL);
  return text;
}

}  // namespace kv::platform
