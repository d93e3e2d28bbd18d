#pragma once
// Where the user's screen files are looked for: the "DataDir" folder, under
// names that carry the device prefix and the resolution.
#include <cstdint>
#include <filesystem>

namespace kv {

// What the file search needs. The job code passes the folder it got from the
// platform's folder settings; the core never asks the platform itself.
struct ScreenSearch {
  std::filesystem::path DataDir;
  std::int32_t ResolutionX = 0;
  std::int32_t ResolutionY = 0;
};

// The custom screen file: "VANTOR_TX<x>x<y>.dmx", then "VANTOR_TX.dmx", then
// "CustomScreen.dmx"; the first that exists wins, the last is returned even
// when missing (empty when no folder is given). Names match without regard to case, as the files
// were named on systems whose folders ignore it.
std::filesystem::path CustomScreenPath(const ScreenSearch &search);

// The multi-custom screen file of a channel: "VANTOR_TX<x>x<y>_<c>.dmx", then
// "VANTOR_TX_<c>.dmx", then "MultiScreen_<c>.dmx", chosen the same way.
std::filesystem::path MultiScreenPath(const ScreenSearch &search, std::int32_t channel);

}  // namespace kv
