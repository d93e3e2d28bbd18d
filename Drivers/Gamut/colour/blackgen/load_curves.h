#pragma once
// Reading a profile's output curves and black generation tables into the
// colour engine.
#include <array>
#include <filesystem>

#include "Drivers/Gamut/colour/blackgen/blackgen_state.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::gamut {

// Profile section and key names, in table order.
inline constexpr std::array<const char *, kCurveCount> kCurveKeys{
    "Black", "Cyan", "Magenta", "Yellow", "Orange", "Green", "Red", "Blue"};
inline constexpr std::array<const char *, kBlackGenTableCount> kBlackGenKeys{
    "KR_TO_L", "L_TO_KR", "CR_TO_L", "L_TO_CR", "MR_TO_L", "L_TO_MR", "YR_TO_L", "L_TO_YR"};
inline constexpr const char *kCurvesSection = "Curves";
inline constexpr const char *kBlackGenSection = "Black Generation";

// Replaces the sixteen tables: black generation tables identity, curves
// GammaTable(gamma, or 1 for gamma 0); with gamma 0 the profile's own curves
// are read; the black generation tables are read in any case. A missing or
// unreadable file leaves those defaults.
void LoadCurves(const std::filesystem::path &profile, double gamma);
// The same from a profile already read.
void LoadCurves(const ini::IniFile &profile, double gamma);
// Empties both sets of tables.
void FreeCurves();

}  // namespace kv::gamut
