#pragma once
// The editor's hue graph: one hue parameter of the twelve entries drawn over
// the hue circle (x = hue in degrees, y = 75 - value x 75), where a point is
// found under the mouse and dragged.
#include <optional>
#include <vector>

#include "Drivers/platform/ui/models/gma_editor_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs::gma_editor {

inline constexpr int kHueParameterCount = 7;  // F1 ... F6 and POLAR BLND
inline constexpr int kHitPixels = 6;
inline constexpr double kStep = 0.01;

int HueGraphX(double hueRadians);
int HueGraphY(double value);

// The entry whose point lies within kHitPixels of (x, y) in both
// directions (the nearest when several do), else nullopt.
std::optional<int> HueGraphHit(const TGmaRecord &record, int parameter, int x, int y);

// A drag of `entry` to y: the value (75 - y) / 75 with y held to the graph;
// with every set, all twelve entries take it.
void DragHueEntry(TGmaRecord &record, int parameter, int entry, int y, bool every);

// The step buttons: the entry's value lowered (direction < 0) or raised by
// 0.01 while it stays above -1 or below 1. False when it was at its limit.
bool StepHueEntry(TGmaRecord &record, int parameter, int entry, int direction);

// The largest chroma at every whole degree, drawn by "H1".
struct ChromaCurves {
  std::vector<double> printer, display;  // 360 values each
};

struct HueGraphMarks {
  int viewedHue = 0;          // degrees
  std::optional<int> hoverX;  // the mouse's hue, marked at the interpolated value
  const ChromaCurves *curves = nullptr;
};

ui::Picture DrawHueGraph(const TGmaRecord &record, int parameter, const HueGraphMarks &marks);

}  // namespace kv::dialogs::gma_editor
