#pragma once
// The one colour engine of the library. Its state is global by nature (the
// host loads one profile at a time and every export shares it), so it lives
// here in a single owner instead of in scattered statics. Each module keeps
// its part of the state in its own struct, declared in its own header.
#include "Drivers/Gamut/colour/blackgen/blackgen_state.h"
#include "Drivers/Gamut/colour/cam/model_state.h"
#include "Drivers/Gamut/colour/gamut/gamut_state.h"
#include "Drivers/Gamut/colour/gma/gma_state.h"
#include "Drivers/Gamut/colour/preview/preview_state.h"
#include "Drivers/Gamut/colour/profile/profile_state.h"

namespace kv::gamut {

struct ColourEngineState {
  ColourEngineState();  // also builds the display's gamut

  ModelState models;       // viewing conditions: display, media, monitor
  GamutState gamuts;       // printer, source and mapped gamut boundaries
  GmaState gma;            // the gamut-mapping set in use
  BlackGenState blackGen;  // black generation, ink limit, curves
  ProfileState profile;    // the loaded profile and its compiled table
  PreviewState preview;    // the soft-proof picture and its palette
};

// The process-wide instance (created on first use, lives until unload).
ColourEngineState &ColourEngine();

}  // namespace kv::gamut
