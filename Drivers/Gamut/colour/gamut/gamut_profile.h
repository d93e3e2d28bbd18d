#pragma once
// A descriptor in a profile's "GBD" section: its stored form as Base64 lines
// of 45 bytes (60 characters), key "COUNT" the number of lines and keys
// "0", "1", ... the lines.
#include <filesystem>

#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::gamut {

inline constexpr char kGbdSection[] = "GBD";
inline constexpr int kGbdBytesPerLine = 45;
// Our own sections have 119 lines; a count far beyond that is damage and is
// refused before anything is read or decoded.
inline constexpr int kMaxGbdLines = 1024;
// The diagnostic a damaged section gives; the descriptor then stays as reset.
inline constexpr char kGbdWrongSizeMessage[] = "GAMUT NVAL WRONG SIZE";
inline constexpr char kGbdSourcePath[] = "Drivers\\Gamut\\Usegment";

// Replaces the "GBD" section. The file version saves the profile and returns
// whether that worked.
void GamutSaveToProfile(ini::IniFile &profile, const TGamutDescriptor &d, double blackJ);
bool GamutSaveToProfile(const std::filesystem::path &profile, const TGamutDescriptor &d,
                        double blackJ);

// Resets the descriptor to the sphere of radius 5 and reads the section into
// it. Returns the black lightness of the stored form, 50 when the profile has
// no section or the section is damaged (then the user is told through
// kv::Ui()). Setting DestBlackJ from it is the caller's business.
double GamutLoadFromProfile(const ini::IniFile &profile, TGamutDescriptor &d);
double GamutLoadFromProfile(const std::filesystem::path &profile, TGamutDescriptor &d);

}  // namespace kv::gamut
