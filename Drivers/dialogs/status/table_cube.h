#pragma once
// The picture of the "Building Lookup Tables..." window: a 4 x 4 x 4 colour
// cube built one small isometric cube per step as the table build goes on.
#include "Drivers/dialogs/status/picture_draw.h"

namespace kv::dialogs {

inline constexpr int kCubeSteps = 64;
// Table entries per cube step: 64 steps cover the 274,625 nodes.
inline constexpr int kEntriesPerCubeStep = 4291;
inline constexpr int kCubePictureWidth = 161;
inline constexpr int kCubePictureHeight = 193;

ui::Picture MakeCubePicture();
// Steps above 63 count as 63; negative steps draw nothing.
void DrawCubeStep(ui::Picture &picture, int step);
// The bar of the window while slice `slice` (0..64) is being built.
int TablePercent(int slice);

}  // namespace kv::dialogs
