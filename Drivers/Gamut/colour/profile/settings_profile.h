#pragma once
// Where the settings record meets the colour engine: the full reset, applying
// a profile and finding the closest one. The only settings code that reads
// or changes colour-engine state.
#include <filesystem>
#include <string_view>

#include "vantor_tx40.h"

namespace kv {

// Reset to defaults: no profile; the engine's black generation back to
// X1 0, Y1 0, X2 1, Y2 1, Mode 1 (MaxInk kept) and copied into BlackGen; Gma
// read from the loaded profile (intent 0, else "GMA_0"); NoiseLevel 5 and the
// fixed defaults. Screen angles and reserved bytes are left as they are.
void ResetSettings(TDriverSettings &settings);

// A ProfileName without folder part gets "Profiles/" beside the host program
// in front of it (cut to 255 characters).
void CompleteProfileName(TDriverSettings &settings);

// Sets ProfileName and copies the profile's black generation (into the
// engine and BlackGen), resolution, ink set and print mode. Gma is untouched.
void ApplyProfile(TDriverSettings &settings, std::string_view profilePath);

// Finds the profile in profileDir that best matches the current settings
// (category "CLR", family "VANTOR_TX", ink set, resolution), applies it and
// reads its "GAM_0" set into Gma. An empty folder empties ProfileName.
void FindClosestProfile(TDriverSettings &settings, const std::filesystem::path &profileDir);

}  // namespace kv
