#pragma once
// The cache of finished job separation tables, "~KV#" + key + ".tmp".
//
// A cache file is used without any check of its content, so the folder that
// holds it must be one that only this user can write: a shared temporary
// folder would let another user decide what prints. The "Kelvastor" folder
// therefore lives inside a private folder of the temporary-files folder
// (mode 0700, owned by us, not a link). Files are written under a temporary
// name and renamed, and a file of any size other than the exact table size is
// ignored, so a crash or a full disk never leaves a table that prints wrong.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Drivers/raster/separation_tables.h"

namespace kv::platform {

// Below this many free bytes on the temporary folder's drive tables are not cached.
inline constexpr std::uint64_t kCacheMinFreeBytes = 500ull * 1048576ull;

// "~KV#" + eight upper-case hexadecimal digits + ".tmp".
std::string CacheFileName(std::uint32_t key);

// The private "Kelvastor" cache folder under tempDir, created when missing.
// nullopt (with the reason in *why) when it cannot be made or is not safe.
std::optional<std::filesystem::path> CacheFolder(const std::filesystem::path &tempDir,
                                                 std::string *why = nullptr);

// Reads the tables for key into `tables` (already allocated with their channel
// count). False, leaving the tables untouched, when there is no usable file.
bool LoadCachedTables(const std::filesystem::path &folder, std::uint32_t key,
                      raster::SeparationTables &tables);

// Writes the tables atomically when the drive has room. False when not cached.
bool StoreCachedTables(const std::filesystem::path &folder, std::uint32_t key,
                       const raster::SeparationTables &tables);

}  // namespace kv::platform
