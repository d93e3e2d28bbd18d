#pragma once
// The gamut top view: the display's and the printer's gamuts seen from
// above (a and b, +-175 across the picture), each area tinted with the
// colours it holds.
#include "Drivers/Gamut/colour/cam/model_state.h"
#include "Drivers/Gamut/colour/gamut/gamut_state.h"
#include "Drivers/Gamut/colour/preview/bitmap24.h"

namespace kv::gamut {

// w x h; sides above kMaxPictureSide are cut down to it, a side <= 0 gives
// no picture. Reads only the descriptors and models it is given.
Bitmap24 GamutPicture(const GamutState &gamuts, const ModelState &models, int w, int h);
// The same for the engine's descriptors.
Bitmap24 GamutPicture(int w, int h);

}  // namespace kv::gamut
