/*
 * Holds the single engine state; its constructor body builds the source gamut after all members
 * are constructed.
 */
#include "Drivers/Gamut/colour/engine/colour_engine.h"

#include "Drivers/Gamut/colour/gamut/source_gamut.h"

namespace kv::gamut {

ColourEngineState::ColourEngineState() {
  BuildSourceGamut(models, gamuts, gma.CurrentGma, gma.GmaRecordRead);
}

ColourEngineState &ColourEngine() {
  static ColourEngineState state;
  return state;
}

}  // namespace kv::gamut
