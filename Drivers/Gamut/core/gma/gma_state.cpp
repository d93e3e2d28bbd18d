/*
 * Sets CurrentGma to its defaults as soon as the state is constructed.
 */
#include "Drivers/Gamut/core/gma/gma_state.h"

#include "Drivers/Gamut/core/gma/gma_record.h"

namespace kv::gamut {

GmaState::GmaState() {
  GmaSetDefaults(CurrentGma);
}

}  // namespace kv::gamut
