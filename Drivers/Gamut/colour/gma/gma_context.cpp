/*
 * Hands out references to the engine's live state, with no ray bounds attached.
 */
#include "Drivers/Gamut/colour/gma/gma_context.h"

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {

GmaContext CurrentGmaContext() {
  ColourEngineState &e = ColourEngine();
  return {e.gma.CurrentGma, e.gamuts, e.gma.GmaRecordRead};
}

}  // namespace kv::gamut
