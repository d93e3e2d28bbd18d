#pragma once
// Part of the colour engine's state: the appearance models of the viewing conditions.
#include "vantor_tx40.h"

namespace kv::gamut {

struct ModelState {};

}  // namespace kv::gamut
