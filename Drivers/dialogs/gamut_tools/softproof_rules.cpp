/*
 * Holds the calculations behind the soft-proof window's controls, apart from the windows
 * themselves. PrintModes collects the mapping sections of a profile, and the list, the quick
 * buttons and the section lookups all work on that result. The other functions stand alone and
 * turn a slider position, a typed answer or a drag into a value or label.
 */
#include "Drivers/dialogs/gamut_tools/softproof_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "Drivers/Gamut/colour/gma/gma_record.h"

namespace kv::dialogs::gamut_tools {

std::string GammaLabel(int position) {
  if (position == 0) return "100 %";
  // Integer division: position 1 gives 26, 50 gives 100 and 100 gives 175.
  return std::to_string(3 * position / 2 + 25) + " %";
}

int SliderPosition(double value, bool gamma) {
  // Position 50 is the one GammaLabel also shows as "100 %", so an unset gamma appears neutral.
  if (gamma && value == 0) return 50;
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::lround(value * 100), 0L, 100L));
}

std::string IntentStatus(std::int32_t intent) {
  static constexpr std::array<const char *, 6> kNames{"Default", "Accurate", "Saturation",
                                                      "Photo",   "Pleasant", "Logo"};
  const char *name = intent >= 0 && intent < 6 ? kNames[static_cast<std::size_t>(intent)] : "";
  return "Intent: " + std::to_string(intent) + " " + name;
}

std::vector<PrintMode> PrintModes(const ini::IniFile &profile) {
  std::vector<PrintMode> modes;
  for (int n = 0; n <= gamut::kMaxGmaSection; ++n) {
    const std::string section = "GMA_" + std::to_string(n);
    const auto desc = profile.Find(section, "DESC");
    // Gaps are skipped, not taken as the end, so an index into the result is not a section number;
    // use PrintMode::section.
    if (!desc) continue;
    modes.push_back({n, *desc, profile.ReadInteger(section, "RI#", 0)});
  }
  return modes;
}

std::vector<std::string> PrintModeList(const std::vector<PrintMode> &modes) {
  // The prompt takes entry 0, which puts modes[i] at entry i + 1.
  std::vector<std::string> list{kSelectPrintMode};
  for (const PrintMode &m : modes) list.push_back(m.description);
  return list;
}

bool QuickButtonEnabled(const std::vector<PrintMode> &modes, std::int32_t intent) {
  // Enabled even when no mode has intent 0, so SectionOfIntent may still return nullopt for this
  // button.
  if (intent == 0) return true;
  return std::any_of(modes.begin(), modes.end(),
                     [&](const PrintMode &m) { return m.intent == intent; });
}

std::optional<std::string> SectionOfDescription(const std::vector<PrintMode> &modes,
                                                std::string_view description) {
  // When descriptions repeat, the first match wins, which is the lowest section number for a list
  // from PrintModes.
  for (const PrintMode &m : modes)
    if (m.description == description) return "GMA_" + std::to_string(m.section);
  return std::nullopt;
}

std::optional<std::string> SectionOfIntent(const std::vector<PrintMode> &modes,
                                           std::int32_t intent) {
  for (const PrintMode &m : modes)
    if (m.intent == intent) return "GMA_" + std::to_string(m.section);
  return std::nullopt;
}

std::int32_t ThumbnailResolution(int previewWidth) {
  // The divisor is 50 / 25.4, the width in inches: 240 pixels give 121.92, rounded to 122.
  return static_cast<std::int32_t>(std::lround(previewWidth / 1.968503937007874));
}

std::optional<std::filesystem::path> NextSampleFile(const std::filesystem::path &folder) {
  for (int n = 1; n <= 9999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "GMW%04d.GMW", n);
    std::error_code ec;
    const std::filesystem::path p = folder / name;
    // symlink_status does not follow links, so a dangling link counts as taken. A failed query is
    // not reported as not_found either, and that name is passed over.
    if (std::filesystem::symlink_status(p, ec).type() == std::filesystem::file_type::not_found)
      return p;
  }
  return std::nullopt;
}

std::optional<int> PreviewColourCount(std::string_view answer) {
  const auto n = ini::ParseInteger(ini::Trim(answer));
  if (!n) return std::nullopt;
  return std::clamp(*n, kMinPreviewColours, kMaxPreviewColours);
}

double HueGraphValue(int y) {
  // The top of the graph, y 0, gives 1, the middle at 75 gives 0 and the bottom at 150 gives -1.
  return (75.0 - std::clamp(y, 0, 150)) / 75.0;
}

}  // namespace kv::dialogs::gamut_tools
