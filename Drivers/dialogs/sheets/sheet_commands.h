#pragma once
// The calibration sheets of the settings dialog, one function per command.
// Each prints from the settings as they are (the dialog applies or refreshes
// them first and asks its question), through the driver's job calls, and
// returns whether the sheet printed. The question texts are here so that
// the dialog asks exactly them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Drivers/job/sheets/job_calls.h"

namespace kv::dialogs::sheets {

inline constexpr const char *kAskTestPage = "Print test page?";
inline constexpr const char *kAskLinearCurve = "Print Linear Curve test page?";
inline constexpr const char *kAskSingleRamp = "Print Single Gray Ramp?";
inline constexpr const char *kAskReady =
    "Ready to Print Profile Sheet?\r\rMake sure your printer is ready.";
inline constexpr const char *kAskGammaPrompt = "Enter the Gamma Value";
inline constexpr const char *kAskGammaCaption = "Enter Gamma";
inline constexpr const char *kAskInkComboPrompt = "Enter the Ink Combo (A->F)";
inline constexpr const char *kAskInkComboCaption = "Enter Ink Combination";
inline constexpr const char *kAskTestColourPrompt = "enter test color";
inline constexpr const char *kAskTestColourCaption = "testcolor";
inline constexpr const char *kAskInkMixturePrompt = "Enter the Ink Code [ix iy iz [im]  Gamma]";
inline constexpr const char *kAskInkMixtureCaption = "Calculate Ink Separation";
inline constexpr const char *kNoSwatches = "This profile does not contain any Swatches!";
// The question before page k of a swatch sheet.
std::string AskSwatchPage(int page);
// The title of page k of a swatch sheet printed for `profile`.
std::string SwatchSheetTitle(const std::string &profile, int page);

enum class SheetCommand {
  TestPage,
  LinearCurve,
  SingleRamp,
  Patches,   // "Color Patches": four levels, then light levels
  Patches5,  // "Color Patches (5x5x5)"
  Patches6,  // "Color Patches (6x6x6)"
  CombinationsCmyk,
  CombinationsCmykOrGr,
  Combinations8,  // "CMYKOrGrRdBl"
  Swatches,       // a profile's own swatches
  SavedPatches,   // an .INK file
  ProfileSheet,   // the built-in six-ink swatch sheet
};

struct SheetOptions {
  // Printed through this profile for this sheet only (the settings keep
  // theirs). Swatches: the profile whose swatches print.
  std::string profile;
  // Replaces the command's gamma: 0 = the profile's curves, else the power
  // curve of that gamma. Color Patches without a profile use 0.45.
  std::optional<double> gamma;
  std::filesystem::path target;   // the sheet's CGATS target, when not empty
  std::filesystem::path listing;  // the eight-ink chart's listing, when not empty
  std::string inkCombo = "A";     // Color Patches: A to F or an ink code
  int testColour = 0;             // combination charts: >= 1 shows that patch in every place
  std::string saveName;           // Color Patches: the profile information file named in the header
  std::filesystem::path inkFile;  // Print Saved Patches
  // Lines printed under the swatches of the profile sheet (the customer's
  // details); empty for a sheet without them.
  std::vector<std::pair<std::string, std::string>> infoLines;
  // Asked before each page of a swatch sheet; null prints every page.
  std::function<bool(const std::string &question)> confirmPage;
  // Where this sheet prints instead of the settings' destination: a file,
  // or a queue index (with an empty output file).
  std::optional<std::string> outputFile;
  std::optional<std::int32_t> printerIndex;
  kv::sheets::JobCalls *calls = nullptr;  // null: the driver's own
};

struct SheetResult {
  bool ok = false;
  int pages = 0;        // pages that printed
  std::string message;  // why it did not print, for the user
};

SheetResult RunSheetCommand(SheetCommand command, const SheetOptions &options);

// Each command by itself, for the dialog's buttons and menus.
SheetResult PrintTestPage(const SheetOptions &options);
SheetResult PrintLinearCurveTest(const SheetOptions &options);
SheetResult PrintSingleRamp(const SheetOptions &options);
SheetResult PrintColourPatches(int gridKind, const SheetOptions &options);  // 0, 10, 20
SheetResult PrintCombinations(int inks, const SheetOptions &options);       // 4, 6, 8
SheetResult PrintSavedPatches(const SheetOptions &options);
SheetResult PrintSwatches(const SheetOptions &options);
SheetResult PrintProfileSheet(const SheetOptions &options);

// The two sheets of a custom profile request, with their header lines:
// ramp strips of `strips` inks and the patch grid of a kind and ink code.
SheetResult PrintRampStripsSheet(const std::vector<std::string> &header, int strips, double gamma,
                                 const std::string &documentName, const SheetOptions &options);
SheetResult PrintPatchGridSheet(const std::vector<std::string> &header, int gridKind,
                                std::uint8_t inkCode, double gamma, const SheetOptions &options);

// "Calc Ink Mixture": the text to show for an answer, empty for an empty
// answer; `amounts` tells the ink amounts from a message saying why there
// are none. The profile's curves (or the gamma's) are loaded first.
struct InkMixtureText {
  std::string text;
  bool amounts = false;
};
InkMixtureText CalcInkMixtureText(const std::string &answer);

// "Flush Cache": the cached job tables removed, and the message to show.
struct FlushResult {
  int removed = 0;
  std::string message;
};
FlushResult FlushCache();

// The ink code of a Color Patches answer: A 14, B 7, C 21, D 25, E 41,
// F 35, else the number; nullopt when it is neither or names no inks.
std::optional<std::uint8_t> InkComboCode(const std::string &answer);

// The lines of the swatch section of a profile, in order, empty values
// skipped; COUNT is bounded.
inline constexpr std::int32_t kMaxProfileSwatches = 43200;
std::vector<std::string> ReadProfileSwatches(const std::filesystem::path &profile);

// "VANTOR_TX UCR: x1,y1,x2,y2  Res: rx x ry" from the settings.
std::string UcrLine();

}  // namespace kv::dialogs::sheets
