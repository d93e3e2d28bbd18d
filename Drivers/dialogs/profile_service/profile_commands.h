#pragma once
// The profile service's three commands: "Print Profile" (the built-in
// six-ink swatch sheet with the customer's details), "Custom Profile
// (Part 1.)" (the details and settings saved in a data file, the
// linearisation ramps printed) and "Custom Profile (Part 2.)" (the part 1
// settings restored from the service's tone-curve profile, the patch sheet
// printed through it, the submission file written).
#include <filesystem>
#include <string>
#include <vector>

#include "Drivers/dialogs/profile_service/profile_sheet_info.h"
#include "Drivers/dialogs/sheets/sheet_commands.h"

namespace kv::dialogs::profile_service {

inline constexpr const char *kRequiredFieldsMissing =
    "Not all the required fields have been completed.";

// The wizard's rule: a request needs the business name and the e-mail.
bool HasRequiredFields(const ProfileSheetInfo &info);

// Where request data files are kept: a folder of the user's own (mode 0700)
// beside the store, which outlives the temporary folder while the service
// works on part 1.
std::filesystem::path RequestFolder();

// "Print Profile": options.profile is the profile file dialog's name (shown
// in the title and printed through; empty: the settings' own).
sheets::SheetResult PrintProfileRequestSheet(const ProfileSheetInfo &info,
                                             const sheets::SheetOptions &options);

struct RequestResult {
  sheets::SheetResult sheet;
  std::filesystem::path dataFile;    // part 1: the data file written
  std::filesystem::path submission;  // part 2: the submission file written
  std::vector<std::string> header;   // the sheet's header lines (the mail's body)
};

RequestResult CustomProfilePart1(const ProfileSheetInfo &info, const sheets::SheetOptions &options,
                                 const std::filesystem::path &folder = RequestFolder());
// The settings record stays as the data file holds it afterwards.
RequestResult CustomProfilePart2(const std::filesystem::path &part1Profile,
                                 const std::filesystem::path &submission,
                                 const sheets::SheetOptions &options,
                                 const std::filesystem::path &folder = RequestFolder());

// The body of the request mail: the header lines, each ended by CR LF.
std::string MailBody(const std::vector<std::string> &header);

}  // namespace kv::dialogs::profile_service
