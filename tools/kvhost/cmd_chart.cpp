// kvhost chart --profile P --hue H --out F.prn [--name NAME] [--save FILE.ini [--replace]]
//
// Prints a colour chart of one hue through a profile, as the chart dialog's
// "Print" does, without asking: the driver's code runs in this process on
// the stored settings, the profile's gamut gives the chart's cusp chroma and
// its gamut mapping the print's. Nothing of the settings is saved.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/dialogs/gamut_tools/colour_chart.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/sheet_host.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;
namespace gt = kv::dialogs::gamut_tools;

constexpr const char *kUsage =
    "chart --profile P --hue H --out FILE.prn [--name NAME] [--save FILE.ini [--replace]]";

int Usage(const std::string &why) {
  std::fprintf(stderr, "kvhost chart: %s\nusage: kvhost %s\n", why.c_str(), kUsage);
  return 2;
}

int Run(Context &, const Args &args) {
  std::string profile, out, name, save;
  std::optional<double> hue;
  bool replace = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    if (a == "--replace") {
      replace = true;
      continue;
    }
    if (i + 1 >= args.size()) return Usage("unexpected argument \"" + a + "\"");
    const std::string &v = args[++i];
    if (a == "--profile") {
      profile = v;
    } else if (a == "--out") {
      out = v;
    } else if (a == "--name") {
      name = v;
    } else if (a == "--save") {
      save = v;
    } else if (a == "--hue") {
      hue = kv::ini::ParseFloat(v);
      if (!hue || !std::isfinite(*hue) || *hue < 0 || *hue > 360)
        return Usage("--hue needs a number of degrees from 0 to 360, not \"" + v + "\"");
    } else {
      return Usage("unexpected argument \"" + a + "\"");
    }
  }
  if (profile.empty() || !hue || out.empty()) return Usage("give --profile, --hue and --out");

  try {
    InProcessDriver driver;
    const std::string path = DriverPath(profile);
    if (!fs::is_regular_file(path)) throw std::runtime_error("no profile \"" + profile + "\"");
    TDriverSettings &settings = kv::Driver().Settings;
    kv::gamut::ColourEngine().blackGen.CurrentBlackGen = settings.BlackGen;
    kv::ApplyProfile(settings, path);
    kv::gamut::ReadProfileGma(path, settings.Gma);
    kv::gamut::LoadProfileGamutData(path);
    if (name.empty()) {
      char b[64];
      std::snprintf(b, sizeof b, "_%s_(%.0f)", gt::NearestStandardHue(*hue).name, *hue);
      name = fs::path(path).stem().string() + b;
    }
    gt::ChartPrint print;
    print.hue = *hue;
    print.name = name;
    print.outputFile = DriverPath(out);
    if (!save.empty()) {
      print.save = true;
      print.savePath = save;
      // Asked in the dialog; here the command line answers.
      if (replace) print.confirmReplace = [](const fs::path &) { return true; };
    }
    const gt::ChartPrintResult r = gt::PrintColourChart(print);
    if (!r.printed || (print.save && r.saved.empty())) {
      std::fprintf(stderr, "kvhost chart: %s\n", r.message.c_str());
      return 1;
    }
    std::printf("Printed colour chart \"%s\" (cusp C*=%.0f) to \"%s\"\n", name.c_str(),
                gt::CuspChroma(*hue), out.c_str());
    if (!r.saved.empty()) std::printf("Colours: %s\n", r.saved.string().c_str());
    return 0;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "kvhost chart: %s\n", e.what());
    return 1;
  }
}

const Register reg{{"chart", kUsage, false, Run}};

}  // namespace
}  // namespace kvhost
