#pragma once
// The settings dialog's sheet buttons and menu entries as the user meets
// them: each asks its questions through kv::Ui() (headless: the safe
// answer, so nothing prints), then prints through the sheet commands. The
// dialog applies or refreshes the settings first, as each command needs,
// and passes what its own file dialogs hold.
#include <string>

#include "Drivers/dialogs/sheets/sheet_commands.h"

namespace kv::dialogs::sheets {

// Each returns true when its sheet printed.
bool MenuTestPage();         // "Test Page"
bool MenuLinearCurveTest();  // "Test Print" > "Linear Curve Test"
bool MenuSingleRamp();       // "Test Print" > "Single Ramp"
// "Color Patches (5x5x5)" (10), "(6x6x6)" (20), "Test Print" > "Color
// Patches" (0). chosenProfile: what the profile file dialog returned in the
// cache folder, empty when it was cancelled (then the gamma is asked).
// saveName: the dialog's profile-information save name, for the header.
bool MenuColourPatches(int gridKind, const std::string &chosenProfile, const std::string &saveName);
bool MenuCombinations(int inks);  // "Primary Combinations" > 4, 6 or 8 inks
void MenuCalcInkMixture();        // "System" > "Calc Ink Mixture"
bool MenuPrintSavedPatches();     // "System" > "Print Saved Patches"
void MenuFlushCache();            // "System" > "Flush Cache"
// "Print Swatches": the profile chosen in the profiles folder.
bool MenuPrintSwatches(const std::string &profile);
// "Print Profile": profileFileName is the profile file dialog's current name
// (empty when none was chosen since the dialog opened).
bool MenuPrintProfile(const std::string &profileFileName);
bool MenuCustomProfilePart1();  // "Custom Profile (Part 1.)"
bool MenuCustomProfilePart2();  // "Custom Profile (Part 2.)"

}  // namespace kv::dialogs::sheets
