#pragma once
// Hue shifts that send each display primary and secondary to the hue the
// printer's own inks give it. Display cyan sits near 198 degrees in Jab but a
// resin cyan ribbon near 232: without a shift the mapping keeps display
// cyan's hue, and the table has to add yellow to the cyan ink to reach it.
// With the shift, a pure display colour lands where full amounts of the
// matching inks print, so it separates to those inks alone.
//
// The six printed colours are full amounts of cyan, magenta, yellow, and of
// the pairs yellow + magenta (red), yellow + cyan (green), magenta + cyan
// (blue). Their Jab hues h set the shift (HueValues[0]) of the entries cyan
// 7, magenta 11, yellow 3, red 1, green 5 and blue 9 to
// (h - entry hue) x amount / 50 degrees; the entries in between get the mean
// of their two neighbours; a shift of 1 or more in size (50 degrees) is no
// shift.
#include <array>

#include "Drivers/Gamut/colour/cam/model_state.h"
#include "tools/CompileProfile/compiler/separation_model.h"
#include "vantor_tx40.h"

namespace kv::compiler {

// Printed colours in the order cyan, magenta, yellow, red (Y+M), green (Y+C),
// blue (M+C).
inline constexpr int kPrintedPrimaries = 6;
using PrimaryHues = std::array<double, kPrintedPrimaries>;  // radians, 0 .. 2 pi
// The hue entry each printed colour sets.
inline constexpr std::array<int, kPrintedPrimaries> kPrimaryHueEntry = {7, 11, 3, 1, 5, 9};

// Jab hues of the six printed colours: full amounts through the model's
// curves and printer, then the media's appearance model (the one the
// table is built in).
PrimaryHues PrintedPrimaryHues(const SeparationModel &model, const gamut::ModelState &media);

// The twelve hue shifts for entry hues (radians, the record's Hue fields)
// and an amount 0 .. 1.
std::array<double, 12> PrimaryHueShifts(const PrimaryHues &printed,
                                        const std::array<double, 12> &entryHues, double amount);

// Sets every entry's hue shift of the record from the printed hues. An
// amount of 0 leaves the record as it is.
void ApplyPrimaryHueShifts(TGmaRecord &record, const PrimaryHues &printed, double amount);

}  // namespace kv::compiler
