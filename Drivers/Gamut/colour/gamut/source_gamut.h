#pragma once
// The display RGB space's gamut, built from the six faces of the RGB cube.
#include "Drivers/Gamut/colour/cam/model_state.h"
#include "Drivers/Gamut/colour/gamut/gamut_state.h"
#include "vantor_tx40.h"

namespace kv::gamut {

// Rebuilds the display models (SetupModels), SourceGamut and SourceBlackJ,
// then brings MappedGamut in step with the new source gamut under the given
// record (GmaMapSourceGamut). Touches only the states it is given, so the
// engine can run it while it is being set up.
void BuildSourceGamut(ModelState &models, GamutState &gamuts, const TGmaRecord &gma,
                      bool recordRead);
// The same on the engine's state.
void BuildSourceGamut();

}  // namespace kv::gamut
