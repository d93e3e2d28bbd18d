#pragma once
// The small rules of the soft-proof window and the mapping editor that the
// windows show and collect through: slider labels, the print modes a
// profile offers, the thumbnail's resolution, the names of sample files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs::gamut_tools {

inline constexpr const char *kSelectPrintMode = "Select Print Mode...";

// The "Gamma" slider's label: (3n div 2 + 25) + " %", "100 %" at 0.
std::string GammaLabel(int position);
// Where a record value puts a 0..100 slider; a gamma of 0 shows at 50.
int SliderPosition(double value, bool gamma);

// "Intent: %d %s" with the intent's name (empty past the six known ones).
std::string IntentStatus(std::int32_t intent);

struct PrintMode {
  int section;  // n of "GMA_n"
  std::string description;
  std::int32_t intent;
};
// The profile's "GMA_0" ... "GMA_20" that have a "DESC", in number order.
std::vector<PrintMode> PrintModes(const ini::IniFile &profile);
// The list: "Select Print Mode..." and every mode's description.
std::vector<std::string> PrintModeList(const std::vector<PrintMode> &modes);
// A quick button of intent 1, 2 or 3 is enabled when a mode has it; that of
// intent 0 always.
bool QuickButtonEnabled(const std::vector<PrintMode> &modes, std::int32_t intent);
// The section a list entry or a quick button loads: the first of that
// description, or the first of that intent; nullopt when there is none.
std::optional<std::string> SectionOfDescription(const std::vector<PrintMode> &modes,
                                                std::string_view description);
std::optional<std::string> SectionOfIntent(const std::vector<PrintMode> &modes,
                                           std::int32_t intent);

// Pixels per inch that print a thumbnail 50 mm wide.
std::int32_t ThumbnailResolution(int previewWidth);

// The first "GMW%04d.GMW" from 1 not yet in the folder; nullopt when all
// 9999 are taken.
std::optional<std::filesystem::path> NextSampleFile(const std::filesystem::path &folder);

// "Set Preview": the palette's colour count held to 500..2000; nullopt for
// an answer that is no whole number (the command then changes nothing).
inline constexpr int kMinPreviewColours = 500, kMaxPreviewColours = 2000;
std::optional<int> PreviewColourCount(std::string_view answer);

// The hue graph: a point dragged to y (clamped to 0..150) takes (75 - y) / 75.
double HueGraphValue(int y);

}  // namespace kv::dialogs::gamut_tools
