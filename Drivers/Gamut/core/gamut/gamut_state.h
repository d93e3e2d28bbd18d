#pragma once
// Part of the colour engine's state: the gamut boundary descriptors.
#include "vantor_tx40.h"

namespace kv::gamut {

struct GamutState {};

}  // namespace kv::gamut
