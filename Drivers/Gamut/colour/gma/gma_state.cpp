/*
 * Gives the engine's gamut-mapping state its default parameter set on construction.
 */
#include "Drivers/Gamut/colour/gma/gma_state.h"

#include "Drivers/Gamut/colour/gma/gma_record.h"

namespace kv::gamut {

GmaState::GmaState() {
  GmaSetDefaults(CurrentGma);
}

}  // namespace kv::gamut
