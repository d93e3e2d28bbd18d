/*
 * Runs the profile service's commands by joining the request data, the driver settings and the
 * sheet printing. Part 1 saves the details and settings to a data file and prints the ramps; part
 * 2 finds that file again through the returned profile, restores its settings, prints the patches
 * and writes the submission. Errors come back in the result's sheet message, and the paths in the
 * result are set only once the file concerned has been written.
 */
#include "Drivers/dialogs/profile_service/profile_commands.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <variant>

#include "Drivers/dialogs/profile_service/profile_request.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/store/store.h"
#include "Drivers/platform/store/vendor_settings.h"
#include "Drivers/print_core/common/atomic_file.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/settings/job_record.h"

namespace kv::dialogs::profile_service {

namespace {

namespace fs = std::filesystem;
namespace sh = kv::dialogs::sheets;

sh::SheetResult Failed(std::string message) {
  sh::SheetResult r;
  r.message = std::move(message);
  return r;
}

std::string FileNamePart(const std::string &path) {
  return fs::path(path).filename().string();
}

}  // namespace

bool HasRequiredFields(const ProfileSheetInfo &info) {
  return !info[kBusinessName].empty() && !info[kEmail].empty();
}

// Creates the folder when it is missing, so even asking for the path touches the disk; the
// commands do so whenever their folder argument is left out. The umask decides the mode of a new
// folder, hence the chmod, which also resets a folder that was there before.
fs::path RequestFolder() {
  const fs::path folder = platform::Store::DefaultFolder() / "ProfileRequests";
  std::error_code ec;
  fs::create_directories(folder, ec);
  ::chmod(folder.c_str(), 0700);
  return folder;
}

std::string MailBody(const std::vector<std::string> &header) {
  std::string body;
  for (const std::string &l : header) body += l + "\r\n";
  return body;
}

sh::SheetResult PrintProfileRequestSheet(const ProfileSheetInfo &info,
                                         const sh::SheetOptions &options) {
  sh::SheetOptions o = options;
  // Lines the caller put into the options are dropped; the title pair and the ten table rows take
  // their place in this copy.
  o.infoLines.clear();
  o.infoLines.emplace_back("BP:" + FileNamePart(GetShortString(Driver().Settings.ProfileName)),
                           "RS:" + info[kResolution]);
  for (auto &cell : InfoTableCells(info)) o.infoLines.push_back(cell);
  return sh::PrintProfileSheet(o);
}

RequestResult CustomProfilePart1(const ProfileSheetInfo &info, const sh::SheetOptions &options,
                                 const fs::path &folder) {
  RequestResult r;
  if (!HasRequiredFields(info)) {
    r.sheet = Failed(kRequiredFieldsMissing);
    return r;
  }
  const TDriverSettings &s = Driver().Settings;
  std::string error;
  // Written before printing because the sheet's header names the file. If the printing then fails,
  // the data file remains and r.dataFile still points to it.
  auto written = WriteDataFile(folder, info, s, &error);
  if (!written) {
    r.sheet = Failed(error);
    return r;
  }
  r.dataFile = *written;
  const platform::VendorSettings vendor = platform::LoadVendorSettings();
  char ucr[200];
  std::snprintf(ucr, sizeof ucr, "VANTOR_TX UCR: %.2f,%.2f,%.2f,%.2f Max: %d Res: %d x %d Ink#%d",
                s.BlackGen.X1, s.BlackGen.Y1, s.BlackGen.X2, s.BlackGen.Y2, s.BlackGen.MaxInk,
                s.ResolutionX, s.ResolutionY, s.InkSet);
  r.header = {" ", "Kelvastor Custom Profile Sheet: [Part 1.]  ",  vendor.name, vendor.address,
              " ", "Data File: " + r.dataFile.filename().string(), ucr,         " "};
  for (auto &l : InfoTableLines(info)) r.header.push_back(l);
  r.header.emplace_back(" ");
  // As many strips as the job has inks.
  TJobRecord record{};
  // The record is filled from the settings just to learn the channel count.
  ResetJobRecord(record, s);
  r.sheet =
      sh::PrintRampStripsSheet(r.header, record.ChannelCount, 0.45, "Custom Profile 1.", options);
  return r;
}

RequestResult CustomProfilePart2(const fs::path &part1Profile, const fs::path &submission,
                                 const sh::SheetOptions &options, const fs::path &folder) {
  RequestResult r;
  // The result holds either the data file's path or the reason for refusal. Up to the assignment
  // of the settings below, a failure leaves the driver's settings as they were.
  auto checked = CheckPart1Profile(part1Profile, folder);
  if (auto *why = std::get_if<std::string>(&checked)) {
    Ui().Message(*why, Severity::Error);
    r.sheet = Failed(*why);
    return r;
  }
  const fs::path dataFile = std::get<Part1Profile>(checked).dataFile;
  auto read = ReadDataFile(dataFile);
  if (auto *why = std::get_if<std::string>(&read)) {
    r.sheet = Failed(*why);
    return r;
  }
  const DataFileContent data = std::get<DataFileContent>(read);
  TDriverSettings &s = Driver().Settings;
  // Has to come before the header and the print call, neither of which is handed the settings.
  // They also stay in force when a later step fails.
  s = data.settings;  // the part 1 settings stay after the command
  const platform::VendorSettings vendor = platform::LoadVendorSettings();
  r.header = {" ",
              "Kelvastor Custom Profile Sheet2: " + submission.filename().string(),
              sh::UcrLine(),
              " ",
              vendor.name,
              vendor.address,
              " "};
  for (auto &l : InfoTableLines(data.info)) r.header.push_back(l);
  r.header.emplace_back(" ");
  sh::SheetOptions o = options;
  // The patches are printed through the part 1 profile, whatever profile the caller's options
  // name.
  o.profile = part1Profile.string();
  r.sheet = sh::PrintPatchGridSheet(r.header, 0, 0, 0, o);
  // Without a printed sheet no submission is written, and r.submission stays empty.
  if (!r.sheet.ok) return r;
  std::ifstream in(part1Profile, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::uint8_t> bytes = EncodeSubmission(data, text);
  std::string error;
  if (!ReplaceFileAtomically(
          submission,
          {std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size())}, &error)) {
    // The sheet itself did print, but the command as a whole failed, so the flag is turned back.
    r.sheet.ok = false;
    r.sheet.message = error;
    return r;
  }
  r.submission = submission;
  return r;
}

}  // namespace kv::dialogs::profile_service
