#pragma once
// The black generation curve: which fraction of a colour's black is turned
// into an equivalent neutral mixture of cyan, magenta and yellow, as a
// function of the black channel's complement. Also the editor's presets.
#include <array>
#include <string_view>

#include "vantor_tx40.h"

namespace kv::gamut {

// x: 0..1, the complement of the black amount (1 = no black). Result 0..1.
// Settings from outside (a profile, a settings blob) may hold anything, so a
// result outside 0..1 is clamped and a NaN gives 0.
double BlackGenCurve(const TBlackGenSettings &settings, double x);
// With CurrentBlackGen.
double BlackGenCurve(double x);

struct BlackGenPreset {
  std::string_view name;  // as the "Preset Mode:" list shows it
  double X1, Y1, X2, Y2;
};

// The fixed presets, in list order after "Current Settings".
inline constexpr std::array<BlackGenPreset, 5> kBlackGenPresets{{
    {"Standard Mode", 0.4, 0.5, 0.7, 1.0},
    {"No BG ( K only)", 1.0, 0.5, 1.0, 0.0},
    {"Light BG (small CMY)", 0.6, 0.5, 0.8, 0.6},
    {"Heavy BG (more CMY)", 0.15, 0.7, 0.4, 1.0},
    {"Total BG (all CMY, no K)", 0.0, 0.5, 0.0, 1.0},
}};

// Copies the preset's X1..Y2 and Mode 1 into settings; MaxInk is kept.
void ApplyBlackGenPreset(TBlackGenSettings &settings, const BlackGenPreset &preset);

// Equal when X1, Y1, X2, Y2 and Mode are equal (MaxInk is not compared).
bool SameBlackGen(const TBlackGenSettings &a, const TBlackGenSettings &b);

}  // namespace kv::gamut
