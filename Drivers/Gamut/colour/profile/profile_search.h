#pragma once
// What a profile says about the printing condition it was made for, how well
// it matches a wanted condition, and the search of the profile folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"
#include "vantor_tx40.h"

namespace kv::gamut {

// Text fields hold at most this many characters (longer values are cut).
inline constexpr std::size_t kSearchTextCapacity = 20;

struct TProfileSearchInfo {
  std::string ProfileCategory;                       // "Profile_Catagory"
  bool GenericProfile = true;                        // "Generic_Profile"
  std::string PrinterCategory;                       // "PRN_Catagory"
  std::string InkSetName;                            // "INK_Set"
  std::string InkCategory;                           // "INK_Catagory"
  std::string MediaCategory;                         // "MEDIA_Catagory"
  std::string OutputCategory = "CUSTOM";             // "Output_Catagory"
  std::int32_t XResolution = 1;                      // "XResolution"
  std::int32_t YResolution = 1;                      // "XResolution" too
  float UcrX1 = 0, UcrY1 = 0, UcrX2 = 0, UcrY2 = 0;  // "UCR_X1" .. "UCR_Y2"
  std::int32_t UcrMaxInk = 0;                        // "UCR_MaxInk"
  std::int32_t UcrMode = 0;                          // "UCR_MODE"
  std::int32_t InkSetNumber = 0;                     // "Inkset"
};

// Reads the search information; a missing file or key gives the defaults,
// the UCR fields defaulting to the black generation currently in use.
TProfileSearchInfo ReadProfileSearchInfo(const std::filesystem::path &profile);
TProfileSearchInfo ReadProfileSearchInfo(const ini::IniFile &doc, const TBlackGenSettings &current);

// -1 (wrong category or printer family) ... 5 (everything matches).
int ProfileMatchScore(const TProfileSearchInfo &wanted, const TProfileSearchInfo &candidate);

// Full path of the best "*.icc" in the folder: the first file (names sorted
// without regard to case) with the highest score; "" when there is none.
std::string FindBestProfile(const TProfileSearchInfo &wanted,
                            const std::filesystem::path &profileDir);

// Twelve display lines, label and tab: "Desc\t...", "", "Name\t...", ...
std::vector<std::string> ProfileInfoLines(const std::filesystem::path &profile);

// A profile name without folder part is taken from "Profiles/" beside the
// host program; a name with one is returned unchanged.
std::string ResolveProfileName(std::string_view name);

// Section "GAM_0" of the profile (bare names resolved as above).
void ReadProfileGma(std::string_view profileName, TGmaRecord &record);
bool WriteProfileGma(std::string_view profileName, const TGmaRecord &record);

}  // namespace kv::gamut
