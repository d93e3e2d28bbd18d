#pragma once
// Replacing a file so that a reader, or a crash, sees the old content or the
// new one, never half of the new one: the bytes go to a temporary file beside
// it, which is then renamed over it.
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace kv {

// Writes the parts one after another. False (and no temporary left) on failure.
bool ReplaceFileAtomically(const std::filesystem::path &path,
                           std::initializer_list<std::string_view> parts);

}  // namespace kv
