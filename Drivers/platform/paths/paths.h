#pragma once
// The ten folder values the driver shares with the host, stored as strings
// under "\software\Kelvastor". Never cached: every read looks at the store
// and the disk again. Folders end in "/".
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "Drivers/platform/store/store.h"

namespace kv::platform {

inline constexpr std::array<std::string_view, 10> kFolderValueNames = {
    "DocumentDir", "ImageDir", "EMFDir", "ProfileDir", "DataDir",
    "CacheDir",    "TempDir",  "RipDir", "CutDir",     "SpoolDir"};

// The longest temporary-folder path taken from the environment.
inline constexpr std::size_t kMaxTempDirChars = 255;

// The default of a folder value, computed anew each time: the subfolder
// beside the host program when it exists, else the host folder itself;
// "TempDir" is $TMPDIR (else /tmp). Unknown names give the host folder.
std::string DefaultFolder(std::string_view name);

// The stored folder when it exists on disk, else the default. Creates the
// "\software\Kelvastor" key when missing.
std::string ReadFolder(std::string_view name, Store &store);
std::string ReadFolder(std::string_view name);

// Stores a folder, creating it with its missing parents; a folder that
// cannot be created is stored as "". Returns the text stored.
std::string WriteFolder(std::string_view name, std::string_view text, Store &store);

// "KELVASTORLOG.INI", which hosts read to find the profile loader; it lives
// in the store folder.
std::filesystem::path LogIniPath(const Store &store);

}  // namespace kv::platform
