#pragma once
// Part of the colour engine's state: the loaded profile and its compiled table.
#include "vantor_tx40.h"

namespace kv::gamut {

struct ProfileState {};

}  // namespace kv::gamut
