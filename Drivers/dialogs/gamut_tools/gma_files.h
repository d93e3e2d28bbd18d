#pragma once
// The files the soft-proof window keeps mapping settings in: one setting
// (".gma") or a list of windows (".gmw"), both INI text with a header
// section naming the profile they were made for and one section a record.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"
#include "vantor_tx40.h"

namespace kv::dialogs::gamut_tools {

inline constexpr const char *kGmwHeaderSection = "GMA WINDOWS";
inline constexpr const char *kGmwProfileKey = "PROFILENAME";
inline constexpr const char *kGmwCountKey = "COUNT";
inline constexpr const char *kGmwSectionPrefix = "GMW_";
// Windows a list may bring back; a COUNT beyond the sections present, or
// beyond this, never sizes anything.
inline constexpr int kMaxGmaWindows = 1000;
inline constexpr std::size_t kMaxDescriptionChars = 40;

inline constexpr const char *kNoGmaData = "This file does not contain any GMA Data";
inline constexpr const char *kNoGmaWindows = "This file does not contain any GMA Windows";
inline constexpr const char *kGmaOtherProfile =
    "This GMA file was created for a different profile!\r\r";
inline constexpr const char *kGmwOtherProfile =
    "These GMA Windows where created for a different profile!\r\r";

std::string GmwSection(int n);  // "GMW_" + n

// A ".gma" file: the header with COUNT 1 and the record as "GMW_0".
std::string GmaFileText(const TGmaRecord &record, std::string_view profileName);
bool SaveGmaFile(const std::filesystem::path &path, const TGmaRecord &record,
                 std::string_view profileName);

// A ".gmw" file: the records as "GMW_0", "GMW_1", ... in list order, then
// the header. The file is replaced in one step: a failed write leaves the
// list that was there.
std::string WindowListText(const std::vector<TGmaRecord> &records, std::string_view profileName);
bool SaveWindowList(const std::filesystem::path &path, const std::vector<TGmaRecord> &records,
                    std::string_view profileName);

struct GmaFileContents {
  std::string profileName;          // as stored
  std::vector<TGmaRecord> records;  // "GMW_0" ... while the sections last, at most COUNT
};
// Reads either kind. A COUNT of 0 or below, or no "GMW_0", gives no records.
GmaFileContents ReadGmaFile(const std::filesystem::path &path);
GmaFileContents ReadGmaFile(const ini::IniFile &doc);

// The error shown when a file was made for another profile (names compare
// without regard to case), or nullopt. `windows` picks the list's wording.
std::optional<std::string> OtherProfileMessage(std::string_view stored, std::string_view current,
                                               bool windows);

// "Open GMA" and "Open List of Window": what a file gives and what the
// user is told. A file without data gives a warning and no records; one
// made for another profile gives the error and still loads.
struct OpenedGmaFile {
  std::vector<TGmaRecord> records;
  std::optional<std::string> warning;  // no data: nothing changes
  std::optional<std::string> error;    // another profile's: loaded all the same
};
OpenedGmaFile OpenGmaFile(const std::filesystem::path &path, std::string_view currentProfile,
                          bool windows);

// "Save GMA": the record is described by the chosen file's name.
std::string DescriptionFromFileName(const std::filesystem::path &path);
// "Add": the description up to a " [" followed by " [n]", at most 40 characters.
std::string WindowCaption(std::string_view description, int windowsBefore);

}  // namespace kv::dialogs::gamut_tools
