#pragma once
// Error texts for the messages the printing code shows: the operating
// system's text for an error number, and the code that marks a failure the
// user has already been told about.
#include <string>

namespace kv::platform {

// A failed open with this code needs no message of its own.
inline constexpr int kSilentOpenError = 0x20000001;

// The system's message for an errno value. When the system has no text for
// the number, "Error in FormatMessage: " followed by the number of the
// lookup's own failure.
std::string SystemErrorText(int code);

}  // namespace kv::platform
