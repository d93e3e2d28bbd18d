#pragma once
// The inspection of one colour, as a profile maker reads it: every stage from
// the input colour to the ink amounts that print, one text line per stage.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {

// Twelve lines, from "RGB  : r , g , b" to "INK-RW: ...", for display RGB
// (isLab clear) or L*, a*, b* (set; the RGB lines then show the colour's
// display RGB). Uses the engine's current table, mapping set, black
// generation, ink limit and curves; reads the state only.
// The lines with the six limited amounts they show (Black, Cyan, Magenta,
// Yellow, Orange, Green), for windows that draw them as bars.
struct ColourInspection {
  std::vector<std::string> lines;
  std::array<std::int32_t, 6> limited{};
};
ColourInspection InspectColourWithInks(const ColourEngineState &engine, std::int32_t c0,
                                       std::int32_t c1, std::int32_t c2, bool isLab);

std::vector<std::string> InspectColour(const ColourEngineState &engine, std::int32_t c0,
                                       std::int32_t c1, std::int32_t c2, bool isLab);

}  // namespace kv::gamut
