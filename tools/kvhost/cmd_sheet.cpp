// kvhost sheet NAME [ARG] [--out FILE.prn | --queue N|NAME] [--profile P] [--gamma G]
//                         [--target FILE.txt] [--listing FILE] [--ink-combo X]
//                         [--test-colour N]
//
// Prints one of the settings dialog's calibration sheets. The sheets run
// inside the driver (they drive its job calls and its own six-ink row
// entry, which no export reaches), so this command runs the driver's code
// in this process, on the stored settings as the driver loads them, with
// the same functions the dialog's buttons call. Nothing is saved.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/dialogs/profile_service/profile_commands.h"
#include "Drivers/dialogs/profile_service/profile_request.h"
#include "Drivers/dialogs/profile_service/upload_mail.h"
#include "Drivers/dialogs/sheets/sheet_commands.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/store/settings_store.h"
#include "Drivers/platform/store/vendor_settings.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/queue_arg.h"
#include "tools/kvhost/sheet_host.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;
namespace sh = kv::dialogs::sheets;
namespace ps = kv::dialogs::profile_service;

// Parses a sheet name with its options, prepares the driver state inside this process and prints
// the sheet through one of four routes: the two profile request parts, the profile sheet, or the
// general sheet command. The work falls into two stages with separate error handling. The first
// only reads the arguments and ends with exit code 2 on a mistake, before any driver state exists.
// The second creates the in-process driver, adjusts its live settings, fills the options and
// prints, with exit code 1 on failure.
constexpr const char *kUsage =
    "sheet NAME [PROFILE|FILE.INK] [--out FILE.prn | --queue N|NAME] [--profile P] [--gamma G] "
    "[--target FILE.txt] [--listing FILE] [--ink-combo A..F|CODE] [--test-colour N] "
    "[--detail LABEL=VALUE]... [--submission FILE.BIN] [--mail]";

// The profile service's two request sheets, beside the dialog's sheets.
enum class Request { None, Part1, Part2 };

// One row of the name table. A request other than None takes precedence over command when Run
// picks the function that prints.
struct SheetName {
  sh::SheetCommand command;
  bool takesFile;  // swatches PROFILE, saved-patches FILE.INK, custom-profile-2 PROFILE
  Request request = Request::None;
};

// Built on the first call and shared afterwards. The map keeps its keys sorted, so the usage
// message lists the sheets alphabetically. To add a dialog sheet, add a row here; one that needs
// its file argument passed on also needs a line in Run.
const std::map<std::string, SheetName> &Sheets() {
  static const std::map<std::string, SheetName> sheets{
      {"test-page", {sh::SheetCommand::TestPage, false}},
      {"linear-curve", {sh::SheetCommand::LinearCurve, false}},
      {"single-ramp", {sh::SheetCommand::SingleRamp, false}},
      {"patches", {sh::SheetCommand::Patches, false}},
      {"patches-5", {sh::SheetCommand::Patches5, false}},
      {"patches-6", {sh::SheetCommand::Patches6, false}},
      {"combinations-cmyk", {sh::SheetCommand::CombinationsCmyk, false}},
      {"combinations-cmykorgr", {sh::SheetCommand::CombinationsCmykOrGr, false}},
      {"combinations-8", {sh::SheetCommand::Combinations8, false}},
      {"swatches", {sh::SheetCommand::Swatches, true}},
      {"saved-patches", {sh::SheetCommand::SavedPatches, true}},
      {"profile-sheet", {sh::SheetCommand::ProfileSheet, false}},
      {"custom-profile-1", {sh::SheetCommand::LinearCurve, false, Request::Part1}},
      {"custom-profile-2", {sh::SheetCommand::Patches, true, Request::Part2}},
  };
  return sheets;
}

// A type of its own lets the parsing stage catch command-line mistakes alone and answer them with
// the usage text; other exceptions pass that handler by.
struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

int Run(Context &, const Args &args) {
  std::string name, file, out, queue, profile, submission;
  bool mail = false;
  sh::SheetOptions options;
  ps::ProfileSheetInfo info;
  std::vector<std::pair<int, std::string>> details;
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string &a = args[i];
      // Steps i onto the value and returns it, so the loop then resumes after it. The reference a
      // still names the option itself, which keeps the error text right. The value is taken as it
      // stands, even when it begins with a dash.
      auto value = [&]() -> const std::string & {
        if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
        return args[++i];
      };
      if (a == "--out") {
        out = value();
      } else if (a == "--queue") {
        queue = value();
      } else if (a == "--profile") {
        profile = value();
      } else if (a == "--gamma") {
        const std::string &v = value();
        auto g = kv::ini::ParseFloat(v);
        // Zero is accepted and means the profile's own curves; negative numbers, infinities and
        // NaN are refused.
        if (!g || !std::isfinite(*g) || *g < 0)
          throw UsageError("--gamma needs a number above 0 (0: the profile's curves), not \"" + v +
                           "\"");
        options.gamma = *g;
      } else if (a == "--target") {
        options.target = value();
      } else if (a == "--listing") {
        options.listing = value();
      } else if (a == "--ink-combo") {
        options.inkCombo = value();
      } else if (a == "--test-colour") {
        auto n = kv::ini::ParseInteger(value());
        if (!n || *n < 0) throw UsageError("--test-colour needs a whole number of 0 or more");
        options.testColour = *n;
      } else if (a == "--detail") {
        const std::string &v = value();
        const auto eq = v.find('=');
        int field = -1;
        // Sheet labels end in a colon, so "CN=Smith" is compared as "CN:". Without an equals sign
        // the loop does not run and field stays -1, which leads to the error below.
        for (int f = 0; f < static_cast<int>(ps::kInfoFieldCount) && eq != std::string::npos; ++f)
          if (std::string(ps::SheetLabel(f)) == v.substr(0, eq) + ":") field = f;
        if (field < 0)
          throw UsageError(
              "--detail takes LABEL=VALUE with a sheet label (BN, CN, A1, A2, CY, "
              "PH, FX, EM, PM, PT, RS, IT, MT, IM, IB, IC, MM, MD, MB, MC), not \"" +
              v + "\"");
        // The split is at the first equals sign, so "RS=a=b" keeps "a=b" as its text. The pairs
        // are held back because the presets they override depend on the settings, which are not
        // loaded yet.
        details.emplace_back(field, v.substr(eq + 1));
      } else if (a == "--submission") {
        submission = value();
      } else if (a == "--mail") {
        mail = true;
      } else if (name.empty() && !a.empty() && a[0] != '-') {
        // The first bare word is the sheet name, the second its file; a third is refused as
        // unexpected.
        name = a;
      } else if (file.empty() && !a.empty() && a[0] != '-') {
        file = a;
      } else {
        throw UsageError("unexpected argument \"" + a + "\"");
      }
    }
    if (name.empty()) throw UsageError("sheet needs a sheet name");
    // Has to come before the at() calls, whose out_of_range is not a UsageError and would escape
    // the handler below.
    if (!Sheets().count(name)) throw UsageError("no sheet \"" + name + "\"");
    // The two flags are equal in just the wrong cases: a file is needed and none was given (true,
    // true), or none is taken and one was given (false, false).
    if (Sheets().at(name).takesFile == file.empty())
      throw UsageError(Sheets().at(name).takesFile ? name + " needs a file"
                                                   : name + " takes no file");
    if (!out.empty() && !queue.empty()) throw UsageError("give --out or --queue, not both");
  } catch (const UsageError &e) {
    std::fprintf(stderr, "kvhost sheet: %s\nusage: kvhost %s\nsheets:", e.what(), kUsage);
    for (const auto &[n, s] : Sheets()) std::fprintf(stderr, " %s", n.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }

  try {
    // Created before the settings are touched and kept until the end of this block, so it outlives
    // the printing.
    InProcessDriver driver;
    // A reference, not a copy: the profile changes below act on the driver's own record in this
    // process.
    TDriverSettings &settings = kv::Driver().Settings;
    const SheetName sheet = Sheets().at(name);
    if (sheet.command == sh::SheetCommand::Swatches) options.profile = DriverPath(file);
    if (sheet.command == sh::SheetCommand::SavedPatches) options.inkFile = file;
    if (!profile.empty()) {
      // As choosing it in the profile manager: its black generation, ink
      // limit, resolution and ink set, then its own gamut mapping.
      const std::string path = DriverPath(profile);
      if (!fs::is_regular_file(path)) throw std::runtime_error("no profile \"" + profile + "\"");
      // Hands the engine the black generation in force before ApplyProfile, which is given the
      // same settings and may change them; swapping the two lines could pass on another value.
      kv::gamut::ColourEngine().blackGen.CurrentBlackGen = settings.BlackGen;
      kv::ApplyProfile(settings, path);
      kv::gamut::ReadProfileGma(path, settings.Gma);
      // Swatches already took its profile from the file argument, so --profile changes the
      // settings there but not which profile the sheet shows.
      if (sheet.command != sh::SheetCommand::Swatches) options.profile = path;
    }
    if (!out.empty()) {
      options.outputFile = DriverPath(out);
    } else if (!queue.empty()) {
      auto index = ResolveQueueArgument(queue);
      if (!index) return 1;
      options.printerIndex = *index;
    }
    // The listing is named after the output file, so "a.prn" gives "a.prn.listing.txt"; without
    // --out it goes to a fixed name in the current folder.
    if (sheet.command == sh::SheetCommand::Combinations8 && options.listing.empty())
      options.listing =
          out.empty() ? fs::path("combinations-8-listing.txt") : fs::path(out + ".listing.txt");
    // Comes after the profile step, since a profile can change the ink set. The --detail texts
    // then overwrite the presets, cut to the field length; if a label is repeated, the last one
    // wins.
    info = ps::PresetProfileSheetInfo(settings.InkSet);
    for (const auto &[field, text] : details) info[field] = text.substr(0, ps::kInfoFieldChars);
    ps::RequestResult request;
    sh::SheetResult r;
    if (sheet.request == Request::Part1) {
      request = ps::CustomProfilePart1(info, options);
      r = request.sheet;
      if (!request.dataFile.empty()) std::printf("Data file: %s\n", request.dataFile.c_str());
    } else if (sheet.request == Request::Part2) {
      // Without --submission the name is derived from the data file that belongs to the part 1
      // profile. If that check yields no profile, the name stays empty and is passed on as an
      // empty path.
      if (submission.empty()) {
        auto checked = ps::CheckPart1Profile(DriverPath(file), ps::RequestFolder());
        if (auto *p = std::get_if<ps::Part1Profile>(&checked))
          submission = ps::SubmissionFileName(p->dataFile.filename().string());
      }
      request = ps::CustomProfilePart2(DriverPath(file),
                                       submission.empty() ? "" : DriverPath(submission), options);
      r = request.sheet;
    } else if (sheet.command == sh::SheetCommand::ProfileSheet) {
      r = ps::PrintProfileRequestSheet(info, options);
    } else {
      r = sh::RunSheetCommand(sheet.command, options);
    }
    if (!r.ok) {
      std::fprintf(stderr, "kvhost sheet: %s: %s\n", name.c_str(),
                   r.message.empty() ? "not printed" : r.message.c_str());
      return 1;
    }
    std::string where =
        out.empty() ? (queue.empty() ? "the print queue of the settings" : "print queue " + queue)
                    : "\"" + out + "\"";
    std::printf("Printed %s: %d page%s to %s\n", name.c_str(), r.pages, r.pages == 1 ? "" : "s",
                where.c_str());
    if (!options.target.empty()) std::printf("Target: %s\n", options.target.c_str());
    if (sheet.command == sh::SheetCommand::Combinations8)
      std::printf("Listing: %s\n", options.listing.c_str());
    // request is filled in only by the two custom-profile routes, so --mail has no effect on the
    // other sheets.
    if (!request.submission.empty()) {
      std::printf("Submission: %s\n", request.submission.c_str());
      const auto vendor = kv::platform::LoadVendorSettings();
      if (mail) {
        const auto sent =
            ps::ComposeUploadMail(vendor.sender, ps::MailBody(request.header), request.submission);
        // Three outcomes: handed to the mail program, saved as a message file, or neither. The
        // last is reported but leaves the exit code at 0, because the sheet itself has been
        // printed.
        if (sent.handedToMailProgram)
          std::printf("Mail: handed to the mail program\n");
        else if (!sent.savedMessage.empty())
          std::printf("Mail: %s\n", sent.savedMessage.c_str());
        else
          std::fprintf(stderr, "kvhost sheet: the mail was not made: %s\n", sent.error.c_str());
      } else {
        std::printf("Send %s to %s (%s).\n", request.submission.c_str(), vendor.name.c_str(),
                    vendor.serviceAddress.c_str());
      }
    }
    return 0;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "kvhost sheet: %s\n", e.what());
    return 1;
  }
}

// Run ignores its Context and creates its own in-process driver, so it does not depend on one
// being loaded beforehand.
const Register reg{{"sheet", kUsage, false, Run}};

}  // namespace
}  // namespace kvhost
