// kvhost inspect: one colour through the colour engine, stage by stage, as a
// profile maker checks a profile. Calls the engine directly (no driver).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/colour_report.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/print_core/common/rounding.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/platform/store/settings_store.h"
#include "Drivers/platform/store/store.h"
#include "tools/kvhost/command.h"

namespace kvhost {
namespace {

// Runs one colour, given as R G B or as L* a* b*, through the process-wide colour engine and
// prints the lines the engine reports for it. The arguments are checked in full before the engine
// is touched. The profile is the one named on the command line or, failing that, the one in the
// stored settings. The order matters: the profile is loaded into the engine, its black generation
// is written over the engine's current one, the colour is inspected, and only then is the profile
// freed.
constexpr char kUsage[] = "inspect [--profile PATH] R G B | inspect [--profile PATH] --lab L a b";

// Gives nothing for text that does not parse or is out of range. R, G and B must be whole numbers,
// so 12.5 is refused there, while a Lab value of 12.5 is rounded; the limit of 1000 either side is
// tested before rounding.
std::optional<std::int32_t> Component(const std::string &text, bool isLab) {
  if (isLab) {
    auto v = kv::ini::ParseFloat(text);
    if (!v || std::fabs(*v) > 1000.0) return std::nullopt;
    return kv::RoundToInt32(*v);  // the engine takes L*, a*, b* rounded
  }
  auto v = kv::ini::ParseInteger(text);
  if (!v || *v < 0 || *v > 255) return std::nullopt;
  return v;
}

// The profile in the stored settings, when there are any.
std::string StoredProfile() {
  TDriverSettings settings{};
  // Settings that cannot be loaded give an empty name, which Inspect takes as no profile chosen.
  if (!kv::platform::LoadSettings(settings, kv::platform::Store::Default())) return {};
  return kv::GetShortString(settings.ProfileName);
}

int Inspect(Context &, const Args &args) {
  std::optional<std::string> profile;
  bool isLab = false;
  std::vector<std::string> numbers;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A --profile with nothing after it falls through to the numbers and ends in the usage
    // message, because it does not parse as one.
    if (args[i] == "--profile" && i + 1 < args.size()) {
      profile = args[++i];
    } else if (args[i] == "--lab") {
      isLab = true;
    } else {
      // Anything else counts as a number, so a negative a* or b* such as -20 is not mistaken for
      // an option.
      numbers.push_back(args[i]);
    }
  }
  std::int32_t c[3];
  bool ok = numbers.size() == 3;
  for (std::size_t i = 0; ok && i < 3; ++i) {
    auto v = Component(numbers[i], isLab);
    ok = v.has_value();
    if (ok) c[i] = *v;
  }
  if (!ok) {
    std::fprintf(stderr, "usage: kvhost %s\n  (R G B: integers 0..255; L a b: numbers)\n", kUsage);
    return 2;
  }

  const std::string name = profile ? *profile : StoredProfile();
  const std::string path = kv::gamut::ResolveProfileName(name);
  std::error_code ec;
  if (!name.empty() && !std::filesystem::is_regular_file(path, ec)) {
    std::fprintf(stderr, "kvhost: no such profile: %s\n", path.c_str());
    return 1;
  }
  if (name.empty()) std::fprintf(stderr, "kvhost: no profile chosen: every ink is 0\n");

  auto &engine = kv::gamut::ColourEngine();
  // With its table, "GMA_0" as the mapping set, and the black generation the
  // profile was printed with.
  kv::gamut::LoadProfile(name, true, 0);
  if (!name.empty()) {
    const auto info = kv::gamut::ReadProfileSearchInfo(kv::ini::IniFile::Load(path),
                                                       engine.blackGen.CurrentBlackGen);
    // A reference into the engine, so these writes are what InspectColour works with below.
    TBlackGenSettings &bg = engine.blackGen.CurrentBlackGen;
    bg.X1 = info.UcrX1;
    bg.Y1 = info.UcrY1;
    bg.X2 = info.UcrX2;
    bg.Y2 = info.UcrY2;
    bg.MaxInk = info.UcrMaxInk;
    bg.Mode = info.UcrMode;
    if (!engine.profile.CurrentLut)
      std::fprintf(stderr, "kvhost: %s has no compiled table: every ink is 0\n", path.c_str());
  }

  for (const auto &line : kv::gamut::InspectColour(engine, c[0], c[1], c[2], isLab))
    std::printf("%s\n", line.c_str());
  kv::gamut::FreeProfile();
  return 0;
}

const Register reg{{"inspect", kUsage, false, Inspect}};

}  // namespace
}  // namespace kvhost
