#pragma once
// "Beside the host program": the folder that holds the executable of the
// process that loaded the driver (not the driver's own folder). Profiles,
// data files and most default folders are found from here.
#include <string>
#include <string_view>

namespace kv {

// The host executable's folder, ending in "/". Read from /proc/self/exe on
// first use; the current folder when that link cannot be read.
std::string HostFolder();
// Replaces the detected folder (tests, hosts that want another base); an
// empty text restores detection.
void SetHostFolder(std::string folder);

// True when a name carries any folder part ('/' or, in names written on
// Windows, '\\' or a drive colon).
bool HasFolderPart(std::string_view name);
// Appends "/" unless the text already ends in a separator; "" stays "".
std::string WithTrailingSeparator(std::string text);

}  // namespace kv
