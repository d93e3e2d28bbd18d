#pragma once
// The files of a profile request. Part 1 stores the customer's details with
// the settings in a data file named after its own hash; the service answers
// with a tone-curve ("TRC") profile naming that file; part 2 restores the
// settings from it and writes the submission file the service measures
// against.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "Drivers/dialogs/profile_service/profile_sheet_info.h"
#include "vantor_tx40.h"

namespace kv::dialogs::profile_service {

inline constexpr std::size_t kDataFileSize = kProfileSheetInfoSize + 2336;  // 3,197 bytes
static_assert(kDataFileSize == 3197);
// A part 1 profile larger than this is not one the service sent.
inline constexpr std::uintmax_t kMaxPart1ProfileBytes = 4u << 20;

inline constexpr const char *kNotPart1 = "This is not a valid Part1 file!";
inline constexpr const char *kUnableToLocate = "Unable to Locate Required File:\r";

// h = h * 131 + byte over every byte, wrapping in 32 bits.
std::uint32_t SheetHash(std::span<const std::uint8_t> bytes);

// The 3,197 bytes: the details, then the settings record.
std::vector<std::uint8_t> EncodeDataFile(const ProfileSheetInfo &info,
                                         const TDriverSettings &settings);
// "VANTOR_TX" + the hash as eight upper-case hexadecimal digits + ".tmp".
std::string DataFileName(std::span<const std::uint8_t> dataFile);

struct DataFileContent {
  ProfileSheetInfo info;
  TDriverSettings settings{};
};
// Checks the whole file before anything of it is used: its size, the
// settings' size and signature; string lengths are clamped.
std::variant<DataFileContent, std::string> DecodeDataFile(std::span<const std::uint8_t> bytes);

// Writes the data file into `folder` and returns its path.
std::optional<std::filesystem::path> WriteDataFile(const std::filesystem::path &folder,
                                                   const ProfileSheetInfo &info,
                                                   const TDriverSettings &settings,
                                                   std::string *error);
std::variant<DataFileContent, std::string> ReadDataFile(const std::filesystem::path &path);

// The part 1 profile's check: "Search Info" "Profile_Catagory" exactly
// "TRC", and the data file it names ("Lookup Tables" "TempData"), looked up
// in `folder` by its file name only. The message to show on failure.
struct Part1Profile {
  std::filesystem::path dataFile;
};
std::variant<Part1Profile, std::string> CheckPart1Profile(const std::filesystem::path &profile,
                                                          const std::filesystem::path &folder);

// The details, the settings, then every line of the part 1 profile ended by
// CR LF.
std::vector<std::uint8_t> EncodeSubmission(const DataFileContent &data,
                                           const std::string &profileText);
// "ProfileInfo_" + the data file's name with the extension ".BIN".
std::string SubmissionFileName(const std::string &dataFileName);

// The ten lines of 86 characters the sheets list the details in.
std::vector<std::string> InfoTableLines(const ProfileSheetInfo &info);
// The same rows as left and right texts (label and value, at most 43
// characters), the sixth row without a right text.
std::vector<std::pair<std::string, std::string>> InfoTableCells(const ProfileSheetInfo &info);

}  // namespace kv::dialogs::profile_service
