#pragma once
// "Color Specific Parameters": the hue shift (red) and polar blend (black)
// of a record's twelve hue entries across the hue circle.
#include "Drivers/platform/ui/window_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs::softproof {

// Sides are held to 1..kMaxGraphSide before anything is allocated.
inline constexpr int kMaxGraphSide = 2048;

// 21 light grey lines, a grey middle line, a line per entry at
// x = angle * width / 360 in its colour (two pixels for the selected one),
// and the two closed curves at y = middle - round(height * value / 2),
// carried past both edges by the neighbours round the circle, with a circle
// of radius 4 at the selected entry.
ui::Picture ColourGraph(const TGmaRecord &record, int selected, int width, int height);

// y of a value on the graph.
int GraphY(double value, int height);

}  // namespace kv::dialogs::softproof
