/*
 * Hands a picture to the registered print request handler and puts the gamut-mapping record back
 * afterwards, whatever the handler did to it.
 */
#include "Drivers/dialogs/samples/print_scope.h"

#include <exception>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/job/driver_state.h"

namespace kv::dialogs {

KeepCurrentGma::KeepCurrentGma() : saved_(gamut::ColourEngine().gma.CurrentGma) {}

KeepCurrentGma::~KeepCurrentGma() {
  gamut::SetCurrentGma(saved_);
}

bool PrintThroughHandler(const KvBitmap &picture, std::int32_t ppi) {
  if (!Driver().PrintRequest) return false;
  // Declared outside the try block, so the record is restored on the normal return and on the
  // failure return alike.
  const KeepCurrentGma keep;
  try {
    return Driver().PrintRequest(kPrintRequestPicture, &picture, ppi, ppi);
  } catch (const std::exception &) {
    return false;
  }
}

}  // namespace kv::dialogs
