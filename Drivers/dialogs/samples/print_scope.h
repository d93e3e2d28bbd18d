#pragma once
// Handing a print-form picture to whoever opened the gamut tools.
#include <cstdint>

#include "vantor_tx40.h"

namespace kv::dialogs {

// Keeps the gamut-mapping record in use across something that may replace
// it (a print reloads the profile; a thumbnail renders with another record).
class KeepCurrentGma {
 public:
  KeepCurrentGma();
  ~KeepCurrentGma();
  KeepCurrentGma(const KeepCurrentGma &) = delete;
  KeepCurrentGma &operator=(const KeepCurrentGma &) = delete;

 private:
  TGmaRecord saved_;
};

// The picture to Driver().PrintRequest as a kind-2 request at ppi x ppi.
// False when no handler is registered or it did not print.
bool PrintThroughHandler(const KvBitmap &picture, std::int32_t ppi);

}  // namespace kv::dialogs
