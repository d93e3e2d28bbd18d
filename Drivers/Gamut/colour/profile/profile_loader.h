#pragma once
// Putting a profile into the colour engine and taking it out again: its
// printer gamut, media white and black, gamut-mapping set "GMA_0", curves,
// black generation tables and (on request) its compiled separation table.
#include <filesystem>
#include <string>
#include <string_view>

#include "Drivers/print_core/ini/ini_file.h"

namespace kv::gamut {

// "Profiles/" beside the host program, where bare profile names are found.
std::filesystem::path ProfilesFolder();

// The part of LoadProfile that reads the gamut, the white and black points
// and "GMA_0" (also used by the gamut tools). ProfilePath becomes the path.
// The media model is rebuilt for the new white; a white whose Yn is not a
// positive number keeps the previous white.
void LoadProfileGamutData(const std::filesystem::path &profile);
void LoadProfileGamutData(const std::filesystem::path &profile, const ini::IniFile &doc);

// Which table file a profile names: "Lookup Tables" / "CIECAM97LUT" (a name
// that is not absolute, bare or with folders, is taken from the profile's
// own folder, so a job prints the same wherever it is run), else the
// profile's path with the extension ".LUT" when that file exists, else empty.
std::filesystem::path ProfileTablePath(const std::filesystem::path &profile,
                                       const ini::IniFile &doc);

// Whether a document is one of our profiles rather than a stranger's file:
// it holds at least one of the sections a profile is made of. A file of
// random bytes, an empty file or another program's INI holds none.
bool IsProfileDocument(const ini::IniFile &doc);

// name: a profile path, or a bare file name taken from ProfilesFolder(); an
// empty name loads every default. withTable: also load the separation table.
// gamma: 0 for the profile's own curves, else curves of that gamma. Every
// file is outside input: whatever is missing or damaged gives its default.
// A file that exists but is not a profile is refused with a message and
// loads as the empty name does; the result is then false.
bool LoadProfile(std::string_view name, bool withTable, double gamma);

// Frees the table and the sixteen curve and black generation tables; the
// gamut, white and black points and CurrentGma keep their values.
void FreeProfile();

}  // namespace kv::gamut
