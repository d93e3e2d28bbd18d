#pragma once
// The soft-proof preview: the host's picture held as a small index picture
// over a palette (ColourEngine().preview), re-rendered by mapping only the
// palette colours. Everything here works on the engine's state and belongs
// to the host's calling thread.
#include "Drivers/Gamut/colour/preview/bitmap24.h"
#include "Drivers/Gamut/colour/preview/preview_state.h"

namespace kv::gamut {

// Fits the picture within maxW x maxH (area averaging), quantises it to the
// palette size setting plus the two fixed entries, and indexes it. The old
// preview goes first; an empty picture leaves no preview.
void SetPreviewFromBitmap(const Bitmap24 &picture, int maxW, int maxH);
void FreePreview();
bool PreviewExists();

// Recomputes MappedGamut for CurrentGma, then maps every palette colour
// with CurrentGma (not when it is disabled or of Method 2 or -1) and converts it
// to the monitor. Without a preview only MappedGamut is brought in step.
void RefreshPreview();
// Every palette colour to the monitor unmapped.
void RefreshPreviewUnmapped();

// The shown colours at w x h, sampled from the index picture (a side of 0
// is the index picture's own, and at its own size every pixel is its own). Empty without a preview,
// for a negative side, or beyond kMaxPictureSide.
Bitmap24 PreviewBitmap(int w, int h);

// The picture used when the host never gave one: 80 x 320 pixels of 20 x 20
// squares, column i (0 ... 3) and row 4j + k (j, k 0 ... 3) filled with
// R = 255i/3, G = 255j/3, B = 255k/3.
Bitmap24 DefaultPreviewPicture();

// Sets the palette size setting, kept within 500 ... 2000; it applies from
// the next SetPreviewFromBitmap.
void SetPreviewColours(int n);

}  // namespace kv::gamut
