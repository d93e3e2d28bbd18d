#pragma once
// The ink sets of the device: their names in profiles and what a job derives
// from the ink-set number.
#include <array>
#include <cstdint>
#include <string_view>

namespace kv {

// Ink-set names as profiles spell them ("INK_Set"), indexed by ink-set
// number; 6..9 are placeholders and 10 is the monochrome set.
inline constexpr std::array<std::string_view, 11> kInkSetNames = {
    "CMYK", "CMYK_OrGr", "CMYK_LCLM", "CMYK_OrGr_LCLM", "CMYK_LCLM_MCMM", "CMYK_OrGrRB", "?", "?",
    "?",    "?",         "MONO"};

// Texts of the settings dialog's ink-set list, for ink sets 0..5.
inline constexpr std::array<std::string_view, 6> kInkSetDialogTexts = {
    "0.   4 Color CMYK",
    "1.   6 Color CMYK+Or+Gr",
    "2.   6 Color CMYK+Lc+Lm",
    "3.   8 Color CMYK+Or+Gr+Lc+Lm",
    "4.   8 Color CMYK+Lc+Lm+Mc+mM",
    "5.   8 Color CMYK+Or+Gr+R+B"};

// The name of an ink-set number; "" outside 0..10.
std::string_view InkSetName(std::int32_t inkSet);
// Exact, case-sensitive match against kInkSetNames, first match wins; 0 when
// nothing matches.
std::int32_t InkSetIndex(std::string_view name);
// Separated planes per row: 4, 6 or 8 (4 for unknown sets).
std::int32_t InkSetChannelCount(std::int32_t inkSet);
// How many times the host sends each page: one pass per plane the device
// engine prints, so that the light-ink planes split off the cyan and magenta
// channels are printed too (6 for ink sets 1 and 2, 8 for 3, 4 and 5, else 4).
std::int32_t InkSetRibbonPasses(std::int32_t inkSet);

}  // namespace kv
