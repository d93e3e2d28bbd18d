#pragma once
// The "Advanced" menu's own operations: flushing the table cache and the
// debug print mode.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kv::dialogs {

// True for "~KV#" + anything + ".tmp".
bool IsCacheFileName(std::string_view name);

// Deletes the regular files named like cached tables in folder (never a
// link, a folder or any other file) and returns how many were really
// deleted; 0 when the folder does not exist.
int FlushCacheFolder(const std::filesystem::path &folder);

// " cached LUT files where deleted." after the count.
std::string FlushCacheReport(int count);

// The number typed into "Set Debug Print Mode"; nullopt (nothing changes)
// for text that is not a number.
std::optional<std::int32_t> ParseDebugPrintMode(std::string_view text);

}  // namespace kv::dialogs
