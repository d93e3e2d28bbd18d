/*
 * Holds the one engine state, built on the first call and shared by all callers.
 */
#include "Drivers/Gamut/core/engine/colour_engine.h"

namespace kv::gamut {

ColourEngineState &ColourEngine() {
  static ColourEngineState state;
  return state;
}

}  // namespace kv::gamut
