#pragma once
// "No. Bars": the display gamut's boundary colours at the viewed hue, from
// black to white in n bars, unmapped in the upper strip and as the mapping
// set reproduces them in the lower.
#include <optional>
#include <vector>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/platform/ui/models/gma_editor_model.h"

namespace kv::dialogs::gma_editor {

inline constexpr int kDefaultBarCount = 5;
inline constexpr int kMaxBarCount = 90;

struct Bar {
  gamut::Rgb8 unmapped, reproduced;
};
// Bar b at elevation (b + 0.5) pi / n - pi / 2 and the hue (radians).
std::vector<Bar> GamutBars(const gamut::ColourEngineState &engine, double hue, int count);

ui::Picture DrawGamutBars(const std::vector<Bar> &bars);
// The bar under x of the picture, nullopt outside.
std::optional<int> BarAt(int x, int y, int count);

}  // namespace kv::dialogs::gma_editor
