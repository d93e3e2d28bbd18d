#pragma once
// Table coordinates of the separation tables and of the soft-proof path:
// u = a/180, v = b/180, w = (J - 50)/50.
#include "Drivers/Gamut/colour/cam/colour_types.h"

namespace kv::gamut {

// Each coordinate is clamped to -1 ... 1; a NaN component becomes 0 so that
// no caller can index a table with it.
TableCoord NormaliseJab(const Jab &jab);

// No clamping.
Jab DenormaliseJab(const TableCoord &t);

}  // namespace kv::gamut
