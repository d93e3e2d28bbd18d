#pragma once
// Choosing and loading the threshold matrices for a halftone method.
#include <cstdint>

#include "Drivers/print_core/halftone/screen_names.h"

namespace kv {

struct HalftoneState;

// Empties the multi-screens, makes the Bayer matrix current (16 x 16, in the
// state's own block) and sets both phases to 0.
void ResetScreens(HalftoneState &state);
void ResetScreens();

// Loads the matrices of a method (values outside 0..5 count as 2):
// 0 and 1 only reset (1 screens with the Bayer matrix); 2 "FINEDITHER";
// 3 "FINEDITHER2"; 4 the custom screen file, 5 one multi-custom file per
// channel with the first made current. A user file that is missing, cannot
// be read, is too short or has a width or height outside 1..256 is replaced
// by "FINEDITHER1" without a word.
void LoadScreens(HalftoneState &state, std::int32_t method, const ScreenSearch &search);
void LoadScreens(std::int32_t method, const ScreenSearch &search);

// Makes the multi-screen of a channel current (its block, width and height)
// for the plane the engine is about to halftone. False, changing nothing,
// when the channel is out of range or its entry is empty.
bool SelectMultiScreen(HalftoneState &state, std::int32_t channel);
bool SelectMultiScreen(std::int32_t channel);

// Publishes the phases of the plane row to come (16.16 fixed point): phase A,
// the one the sine step advances, as PhaseX and phase B as PhaseY.
void SetScreenPhases(HalftoneState &state, std::int32_t phaseA, std::int32_t phaseB);
void SetScreenPhases(std::int32_t phaseA, std::int32_t phaseB);

}  // namespace kv
