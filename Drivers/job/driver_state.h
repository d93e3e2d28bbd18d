#pragma once
// The driver's own global state: the one settings record and the one job
// record the host sees, plus what a running job holds. The colour engine's
// state has its own owner (Drivers/Gamut/core/engine/colour_engine.h).
#include "vantor_tx40.h"

namespace kv {

struct DriverState {
  TDriverSettings Settings{};  // all zero bytes until Initialize_Plugin
  TJobRecord JobRecord{};
};

DriverState &Driver();

}  // namespace kv
