#pragma once
// Output curves: one 256-entry table per ink, applied to ink values.
#include <array>
#include <cstdint>

#include "Drivers/Gamut/colour/blackgen/blackgen_state.h"

namespace kv::gamut {

// Eight values in the order Cyan, Magenta, Yellow, Black, Orange, Green, Red,
// Blue, each replaced by its own ink's curve entry. Values outside 0..255 are
// clamped first. Does nothing while no curves are loaded.
void ApplyCurves(std::int32_t &c, std::int32_t &m, std::int32_t &y, std::int32_t &k,
                 std::int32_t &o, std::int32_t &g, std::int32_t &r, std::int32_t &b);
void ApplyCurves(const std::array<Table256, kCurveCount> &curves,
                 std::array<std::int32_t, 8> &cmykogrb);

// Entry i = 255 * (i/255)^gamma, rounded to nearest (ties to even).
Table256 GammaTable(double gamma);

}  // namespace kv::gamut
