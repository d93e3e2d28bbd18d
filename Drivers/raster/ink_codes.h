#pragma once
// Ink-code pixels (three amounts plus a code naming the inks they go to),
// shared by the table builder, the row separation and the forced inks.
#include <array>
#include <cstdint>

namespace kv::raster {

// The 56 bytes with exactly three of eight bits set, ascending, then 8 zeros.
const std::array<std::uint8_t, 64> &InkCombinations();

// Device values (255 = no ink, curves applied) in the order cyan, magenta,
// yellow, black, orange, green, red, blue.
using InkSlots = std::array<int, 8>;
// Passes each slot through the curve of its ink; identity without curves.
void ApplyInkCurves(InkSlots &inks);

// Throws std::runtime_error("z=63, Spot Color?") for codes with bit 6 set and
// index 63 (127, 255).
InkSlots InkCodeToInks(int a0, int a1, int a2, int inkCode);

}  // namespace kv::raster
