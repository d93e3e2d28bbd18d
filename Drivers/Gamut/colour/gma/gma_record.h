#pragma once
// The gamut-mapping parameter set: its defaults and its INI form in profiles
// ("GMA_0" ... "GMA_20" per rendering intent, "GAM_0" for the driver's own).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "Drivers/print_core/ini/ini_file.h"
#include "vantor_tx40.h"

namespace kv::gamut {

// The highest n of the "GMA_n" sections a profile may carry.
inline constexpr int kMaxGmaSection = 20;

// Twelve default hue entries, Values 1..5, "UNTITLED", intent 0, method 0.
// Value 0, Disabled and the reserved bytes keep what the record held.
void GmaSetDefaults(TGmaRecord &record);

// Reads a section into the record, starting from GmaSetDefaults: a missing
// section or key leaves the default ("DISSABLED" the record's own value).
void GmaRead(TGmaRecord &record, std::string_view section, const ini::IniFile &doc);
void GmaRead(TGmaRecord &record, std::string_view section, const std::filesystem::path &file);

// Writes "DESC", "RI#", "M#", "GMA" and "H#0".."H#11" in place (never
// "DISSABLED"); the file or section is created when missing.
void GmaWrite(const TGmaRecord &record, std::string_view section, ini::IniFile &doc);
bool GmaWrite(const TGmaRecord &record, std::string_view section,
              const std::filesystem::path &file);

// The first "GMA_n" (n = 0..20) whose "RI#" equals the intent, else "GMA_0".
std::string GmaSectionForIntent(const ini::IniFile &doc, std::int32_t intent);

// Reads into the record the loaded profile's set for the rendering intent
// (GmaSectionForIntent); without a loaded profile, the defaults of "GMA_0".
void SelectGmaByIntent(TGmaRecord &record, std::int32_t intent);

// The "GMA" and "H#" value forms: each number with four decimals followed by
// ",", then a final "0".
std::string FormatGmaList(const double *values, int count);

}  // namespace kv::gamut
