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

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/dialogs/sheets/sheet_commands.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/store/settings_store.h"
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

constexpr const char *kUsage =
    "sheet NAME [PROFILE|FILE.INK] [--out FILE.prn | --queue N|NAME] [--profile P] [--gamma G] "
    "[--target FILE.txt] [--listing FILE] [--ink-combo A..F|CODE] [--test-colour N]";

struct SheetName {
  sh::SheetCommand command;
  bool takesFile;  // swatches PROFILE, saved-patches FILE.INK
};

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
  };
  return sheets;
}

struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

int Run(Context &, const Args &args) {
  std::string name, file, out, queue, profile;
  sh::SheetOptions options;
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string &a = args[i];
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
      } else if (name.empty() && !a.empty() && a[0] != '-') {
        name = a;
      } else if (file.empty() && !a.empty() && a[0] != '-') {
        file = a;
      } else {
        throw UsageError("unexpected argument \"" + a + "\"");
      }
    }
    if (name.empty()) throw UsageError("sheet needs a sheet name");
    if (!Sheets().count(name)) throw UsageError("no sheet \"" + name + "\"");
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
    InProcessDriver driver;
    TDriverSettings &settings = kv::Driver().Settings;
    const SheetName sheet = Sheets().at(name);
    if (sheet.command == sh::SheetCommand::Swatches) options.profile = DriverPath(file);
    if (sheet.command == sh::SheetCommand::SavedPatches) options.inkFile = file;
    if (!profile.empty()) {
      // As choosing it in the profile manager: its black generation, ink
      // limit, resolution and ink set, then its own gamut mapping.
      const std::string path = DriverPath(profile);
      if (!fs::is_regular_file(path)) throw std::runtime_error("no profile \"" + profile + "\"");
      kv::gamut::ColourEngine().blackGen.CurrentBlackGen = settings.BlackGen;
      kv::ApplyProfile(settings, path);
      kv::gamut::ReadProfileGma(path, settings.Gma);
      if (sheet.command != sh::SheetCommand::Swatches) options.profile = path;
    }
    if (!out.empty()) {
      kv::SetShortString(settings.OutputFile, DriverPath(out));
    } else if (!queue.empty()) {
      auto index = ResolveQueueArgument(queue);
      if (!index) return 1;
      settings.PrinterIndex = *index;
      kv::SetShortString(settings.OutputFile, "");
    }
    if (sheet.command == sh::SheetCommand::Combinations8 && options.listing.empty())
      options.listing =
          out.empty() ? fs::path("combinations-8-listing.txt") : fs::path(out + ".listing.txt");
    const sh::SheetResult r = sh::RunSheetCommand(sheet.command, options);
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
    return 0;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "kvhost sheet: %s\n", e.what());
    return 1;
  }
}

const Register reg{{"sheet", kUsage, false, Run}};

}  // namespace
}  // namespace kvhost
