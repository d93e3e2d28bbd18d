#pragma once
// Setting up the global viewing models. The forms without a state argument
// work on ColourEngine().models; they change shared state and belong to the
// host's calling thread, never to a running table build.
#include "Drivers/Gamut/colour/cam/model_state.h"

namespace kv::gamut {

// The start-up sequence: the three models at D50 (LA 33, no flare), the
// display space with its cofactor inverse, the default media white, Lab white
// and media black, SetupModels, and the built-in monitor defaults.
void InitialiseModels(ModelState &s);

// Rebuilds DisplayModel, MediaModel, the adopted whites and DisplayBlackJab.
// Callable at any time, e.g. after a profile has set a new media white. A
// MediaWhite whose Y is not a positive number cannot be normalised: the
// white of the previous MediaModel is kept instead.
void SetupModels(ModelState &s);
void SetupModels();

// Takes a profile's white point, normalised to Y = 1. A white whose Y is not
// a positive finite number is refused (false) and the previous white stays.
// MediaModel follows at the next SetupModels.
bool SetMediaWhite(ModelState &s, const Xyz &white);
bool SetMediaWhite(const Xyz &white);

// Takes a profile's black point unchanged.
void SetMediaBlack(ModelState &s, const Xyz &black);
void SetMediaBlack(const Xyz &black);

// Defines the monitor RGB space and MonitorModel (surround average, Yb 0.2).
// Values from the monitor settings file are outside input: a white with
// Y <= 0, a flare colour with Y <= 0 while there is flare, LA <= 0, a gamma
// <= 0 or any value that is not finite is refused (false) and the monitor
// in use stays as it was.
bool SetMonitorViewing(ModelState &s, const MonitorViewing &m);
bool SetMonitorViewing(const MonitorViewing &m);

}  // namespace kv::gamut
