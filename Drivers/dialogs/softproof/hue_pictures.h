#pragma once
// The "ColorTUNE" page's pictures: the patches on the display gamut's
// boundary at the picked hue (as they are and as reproduced), the bars of
// the twelve entry colours and the hue-shift strip of one entry.
#include <vector>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/gamut/gamut_state.h"
#include "Drivers/platform/ui/window_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs::softproof {

inline constexpr int kMinPatches = 2, kMaxPatches = 15, kDefaultPatches = 4;
inline constexpr int kMaxHuePictureSide = 2048;

// The Jab of a display colour as the preview takes it.
gamut::Jab DisplayJab(gamut::Rgb8 rgb);
// A colour as the record reproduces it, in Jab (unchanged for a record that
// does not map: disabled, method 2, or the original's copy).
gamut::Jab Reproduce(const TGmaRecord &record, const gamut::GamutState &gamuts, bool recordRead,
                     const gamut::Jab &jab);
// A Jab on the monitor.
gamut::Rgb8 Shown(const gamut::Jab &jab);

// Patch k of n x n (row by row) at elevation (k + 0.5) * pi / n^2 - pi / 2
// on the boundary of the display gamut, at the hue. n is held to 2..15.
std::vector<gamut::Jab> PatchColours(const gamut::GamutState &gamuts, double hue, int n);
// The patches drawn n x n in a square picture of the side; PatchAt gives the
// patch under a pixel (-1 outside).
ui::Picture PatchGrid(const std::vector<gamut::Rgb8> &colours, int n, int side);
int PatchAt(int x, int y, int n, int side);

// Twelve colours side by side, the selected one framed twice.
ui::Picture HueBarPicture(const std::vector<gamut::Rgb8> &colours, int selected, int width,
                          int height);

// The entry's colour reproduced for every hue shift from -1 at the left to
// +1 at the right (the record itself is not changed), marked at the middle.
ui::Picture HueStrip(const TGmaRecord &record, int entry, const gamut::GamutState &gamuts,
                     bool recordRead, int width, int height);

// A plain swatch of a colour.
ui::Picture Swatch(gamut::Rgb8 rgb, int width, int height);

}  // namespace kv::dialogs::softproof
