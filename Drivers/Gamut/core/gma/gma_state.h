#pragma once
// Part of the colour engine's state: the current gamut-mapping set and what is derived from it.
#include "vantor_tx40.h"

namespace kv::gamut {

struct GmaState {};

}  // namespace kv::gamut
