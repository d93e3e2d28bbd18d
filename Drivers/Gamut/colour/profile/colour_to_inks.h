#pragma once
// The one call that turns a display RGB or an L*a*b* colour into the six ink
// amounts of the loaded profile: conversion to Jab, black neutralisation
// (RGB only), gamut mapping (unless the set in use is disabled) and the
// compiled table's lookup.
#include <cstdint>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_ray_bounds.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"

namespace kv::gamut {

// Every stage of one conversion, for the inspection tools.
struct ColourTrace {
  Jab converted;     // RGBToJab or LabToJab of the input
  Jab neutralised;   // what enters the mapping (RGB: display black removed)
  Jab mapped;        // after the gamut mapping (or unchanged when disabled)
  TableCoord coord;  // NormaliseJab of mapped
  SixInks inks{};    // LutLookup; zeros without a table
  bool hasTable = false;
};

// isLab clear: c0, c1, c2 are display R, G, B (0..255, clamped); set: L*, a*,
// b* rounded to integers. Returns Black, Cyan, Magenta, Yellow, Orange,
// Green, each 0..255; six zeros while no table is loaded.
// Reads the engine's state only and allocates nothing: any number of threads
// may call it at once while nobody changes the state.
SixInks ColourToInks(const ColourEngineState &engine, std::int32_t c0, std::int32_t c1,
                     std::int32_t c2, bool isLab);
SixInks ColourToInks(std::int32_t c0, std::int32_t c1, std::int32_t c2, bool isLab);

// What the colours of one table build share, prepared once: the ray-search
// bounds of the engine's mapped and printer gamuts. Valid while the engine's
// descriptors stay as they were when it was made.
struct InkConversion {
  explicit InkConversion(const ColourEngineState &engine);
  const ColourEngineState &engine;
  GamutRayBounds mappedBounds, destBounds;
};
// ColourToInks of the conversion's engine, the same inks.
SixInks ColourToInks(const InkConversion &conversion, std::int32_t c0, std::int32_t c1,
                     std::int32_t c2, bool isLab);

// The same conversion with every stage kept (computed also without a table).
ColourTrace TraceColourToInks(const ColourEngineState &engine, std::int32_t c0, std::int32_t c1,
                              std::int32_t c2, bool isLab);

}  // namespace kv::gamut
