#pragma once
// Part of the colour engine's state: black generation parameters, ink limit and curves in use.
#include "vantor_tx40.h"

namespace kv::gamut {

struct BlackGenState {};

}  // namespace kv::gamut
